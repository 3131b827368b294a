#pragma once

#include "platform/render/FrameBuilder.h"

#include <cstdint>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <vector>

namespace Platform {

/// The sun's depth map: as many texels as the view has pixels, redrawn only when a caster or the light moved.
/// Two maps take turns, so drawing a new one need not wait for the frame still reading the last one.
class GlShadowMap {
public:
    /// Texels per side for a view of this size: the smallest power of two that covers its longer side,
    /// between 256 and limit.
    [[nodiscard]] static int SizeFor(glm::ivec2 viewPixels, int limit);

    /// Makes the depth textures size texels square; true when they were made anew (binding their texture and
    /// framebuffer), which loses the old contents.
    bool Resize(int size);
    /// True when the casters or the light's matrix differ from those last drawn; remembers them and turns
    /// to the other map, which the caller then draws.
    [[nodiscard]] bool NeedsDrawing(const std::vector<DrawItem>& casters, const glm::mat4& lightViewProj);
    /// Deletes the GL objects (needs the context current).
    void Release();

    [[nodiscard]] GLuint Framebuffer() const { return _fbo[_current]; }
    [[nodiscard]] GLuint Texture() const { return _texture[_current]; }
    [[nodiscard]] int Size() const { return _size; }

private:
    /// What one caster drew with; the map stays valid while every one of them is unchanged.
    struct Drawn {
        std::uint64_t MeshId = 0, MeshVersion = 0;
        int SubMesh = 0;
        glm::mat4 Model{1.0f};
        bool operator==(const Drawn&) const = default;
    };

    GLuint _fbo[2] = {0, 0}, _texture[2] = {0, 0};
    int _current = 0;
    int _size = 0;
    bool _valid = false;
    glm::mat4 _lightViewProj{1.0f};
    std::vector<Drawn> _drawn, _scratch;
};

} // namespace Platform
