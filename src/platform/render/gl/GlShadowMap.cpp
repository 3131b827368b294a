/*
 * Keeps a pair of depth-only framebuffers and decides when a new shadow map has to be drawn.
 * Resize builds the pair; NeedsDrawing compares the given casters and light with the remembered
 * ones and flips _current on a change, so the caller then draws into Framebuffer. Release clears
 * _valid, so the first NeedsDrawing after new textures are made returns true.
 */
#include "platform/render/gl/GlShadowMap.h"

#include <algorithm>
#include <bit>

namespace Platform {

int GlShadowMap::SizeFor(glm::ivec2 viewPixels, int limit) {
    const int side = std::max({viewPixels.x, viewPixels.y, 1});
    // A 540 by 960 view has side 960, which rounds up to 1024; a limit of 800 clamps that to 800.
    return std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(side))), 256,
                      std::max(256, limit));
}

bool GlShadowMap::Resize(int size) {
    if (_fbo[0] != 0 && size == _size) {
        return false;
    }
    Release();
    _size = size;
    glGenFramebuffers(2, _fbo);
    glGenTextures(2, _texture);
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, _texture[i]);
        // 16 bits are plenty over the few metres a level spans, and take half the memory of 24 (kept in 32).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Shadow sampler lookups now return the result of the depth comparison instead of the
        // stored depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture[i], 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour are turned off; GL keeps
        // this per framebuffer, hence inside the loop.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    return true;
}

bool GlShadowMap::NeedsDrawing(const std::vector<DrawItem>& casters, const glm::mat4& lightViewProj) {
    _scratch.clear();
    for (const DrawItem& item : casters) {
        _scratch.push_back({item.MeshData->Id(), item.MeshData->Version(), item.SubMeshIndex, item.Model});
    }
    // Casters are compared in list order and matrices exactly, so a reordered list also counts as
    // a change.
    if (_valid && lightViewProj == _lightViewProj && _scratch == _drawn) {
        return false;
    }
    std::swap(_drawn, _scratch);
    _lightViewProj = lightViewProj;
    _current = 1 - _current;
    _valid = true;
    return true;
}

void GlShadowMap::Release() {
    if (_fbo[0] != 0) {
        glDeleteFramebuffers(2, _fbo);
        glDeleteTextures(2, _texture);
    }
    _fbo[0] = _fbo[1] = 0;
    _texture[0] = _texture[1] = 0;
    _valid = false;
}

} // namespace Platform
