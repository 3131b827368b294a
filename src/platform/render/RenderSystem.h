#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Result.h"
#include "platform/render/Image.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace Platform {

class Camera;
class Material;
class RenderTexture;
class Texture;

/// What the last frame cost.
struct RenderStats {
    int Cameras = 0;
    int DrawCalls = 0;
    int Visible = 0; ///< Renderers the headless renderer found in view (it issues no draw calls).
    int Triangles = 0;
    int ShadowCasters = 0; ///< Drawn into the shadow map this frame (0 when last frame's map still holds).
    double BuildSeconds = 0.0;  ///< CPU time gathering, culling, sorting and building geometry.
    double SubmitSeconds = 0.0; ///< CPU time issuing GL calls (GPU work not included).
    /// GPU time of the latest frame whose timer query has come back (scene cameras only); none
    /// where the driver has no timer queries or no frame has been timed yet.
    std::optional<double> GpuSeconds;
};

/// Draws the cameras after LateUpdate. The window build draws with GL; headless runs use the null renderer,
/// which keeps every component working and draws nothing.
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// The render system of the running game, or null.
    static RenderSystem* Current();

    [[nodiscard]] virtual bool IsHeadless() const = 0;
    /// Draws every enabled camera in depth order (without presenting).
    virtual void RenderFrame() = 0;
    /// Draws one camera into its target now.
    virtual void RenderCamera(Camera& camera) = 0;
    /// Shows the drawn frame on the window.
    virtual void Present() {}
    /// Draws source over destination through a material pass.
    virtual void Blit(const Texture& source, RenderTexture& destination, const Material* material,
                      int pass) = 0;
    /// The pixels of the screen's back buffer, or of a render texture; none headless.
    [[nodiscard]] virtual std::optional<Image> ReadPixels(RenderTexture* target = nullptr) = 0;
    /// The GPU texture name of a render texture's colour buffer, so another drawer (the UI) samples what a
    /// camera drew into it this frame without reading it back; 0 when nothing is on the GPU (headless).
    [[nodiscard]] virtual unsigned ColourBufferHandle(const RenderTexture& /*texture*/) { return 0; }
    /// Draws the current frame and writes it to a PNG file.
    [[nodiscard]] Status Screenshot(const std::filesystem::path& path);

    [[nodiscard]] const RenderStats& Stats() const { return _stats; }
    /// Drawn after the cameras and before the frame is shown, and into screenshots (the UI).
    void SetOverlay(std::function<void()> draw) { _overlay = std::move(draw); }

    void OnRender() override;

protected:
    RenderStats _stats;

private:
    RenderSystem* _previous = nullptr;
    std::function<void()> _overlay;
};

/// The headless renderer: cameras, renderers and particles run; nothing is drawn and no window opens.
class NullRenderSystem final : public RenderSystem {
public:
    [[nodiscard]] bool IsHeadless() const override { return true; }
    void RenderFrame() override;
    void RenderCamera(Camera& camera) override;
    void Blit(const Texture&, RenderTexture&, const Material*, int) override {}
    [[nodiscard]] std::optional<Image> ReadPixels(RenderTexture*) override { return std::nullopt; }
};

} // namespace Platform
