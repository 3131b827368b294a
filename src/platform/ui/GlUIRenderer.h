#pragma once

#include "platform/ui/UISystem.h"

#include <cstdint>
#include <map>
#include <string>

namespace Platform::UI {

/// Draws the UI's draw list with OpenGL (3.3 core or GLES 3) into the bound framebuffer, over
/// whatever is already there. Needs a current GL context when made and when drawing.
class GlUIRenderer final : public IUIRenderer {
public:
    explicit GlUIRenderer(bool gles = false);
    ~GlUIRenderer() override;
    GlUIRenderer(const GlUIRenderer&) = delete;
    GlUIRenderer& operator=(const GlUIRenderer&) = delete;

    /// False when the shader did not build (see Error).
    [[nodiscard]] bool Ok() const { return _program != 0; }
    [[nodiscard]] const std::string& Error() const { return _error; }

    void Draw(const DrawList& list, glm::vec2 screenPixels) override;

private:
    struct GpuTexture {
        unsigned Id = 0;
        std::uint64_t Version = 0;
        int Width = 0;
        int Height = 0;
    };
    unsigned TextureFor(const TextureHandle& handle);
    /// Sends RGBA pixels, or with coverage one byte a pixel, to the slot's texture.
    unsigned Upload(GpuTexture& slot, int width, int height, const std::uint8_t* pixels,
                    std::uint64_t version, bool coverage = false);

    std::string _error;
    unsigned _program = 0;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    unsigned _ibo = 0;
    int _screenUniform = -1;
    GpuTexture _white;
    std::map<const void*, GpuTexture> _textures;
};

} // namespace Platform::UI
