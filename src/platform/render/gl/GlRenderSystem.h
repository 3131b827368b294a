#pragma once

#include "platform/render/RenderSystem.h"
#include "platform/render/gl/Window.h"

#include <memory>

namespace Platform {

/// The window build's renderer: opens the window and draws every camera with OpenGL (3.3 core or GLES 3).
class GlRenderSystem final : public RenderSystem {
public:
    explicit GlRenderSystem(const WindowSettings& settings = {});
    ~GlRenderSystem() override;

    /// False when no window or GL context could be made (see Error); use the null renderer then.
    [[nodiscard]] bool Ok() const;
    [[nodiscard]] const std::string& Error() const;
    [[nodiscard]] Window* GetWindow() const;
    /// Most texels per side of the shadow map; below that the map follows the size of the view.
    void SetShadowResolution(int size);
    /// Lets measured frame times pick the quality level (see RenderQuality); off, the level stays as set.
    void SetAdaptiveQuality(bool adaptive);
    /// 0 is the full look; each level up draws less (soft shadow edge, shadow map size, picture size).
    void SetQualityLevel(int level);
    [[nodiscard]] int QualityLevel() const;

    [[nodiscard]] bool IsHeadless() const override { return false; }
    void RenderFrame() override;
    void RenderCamera(Camera& camera) override;
    void Present() override;
    void Blit(const Texture& source, RenderTexture& destination, const Material* material, int pass) override;
    [[nodiscard]] std::optional<Image> ReadPixels(RenderTexture* target = nullptr) override;
    [[nodiscard]] unsigned ColourBufferHandle(const RenderTexture& texture) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Platform
