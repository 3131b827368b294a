#pragma once

#include <array>
#include <epoxy/gl.h>

namespace Platform {

/// The GL state the renderer last set, so a draw sends only what differs from the one before.
/// Anything else that touches GL (the UI overlay) leaves it unknown: call Forget before drawing again.
class GlState {
public:
    GlState();
    /// Forgets every value, so the next call of each kind goes to GL.
    void Forget();

    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vao);
    void BindFramebuffer(GLuint fbo);
    void BindTexture(int unit, GLuint texture);
    void SetBlend(bool on);
    void SetBlendFunc(GLenum source, GLenum destination, GLenum sourceAlpha, GLenum destinationAlpha);
    void SetCull(bool on);
    void SetCullFace(GLenum face);
    void SetDepthTest(bool on);
    void SetDepthWrite(bool on);
    void SetScissor(bool on);

private:
    static constexpr GLuint UNKNOWN = ~0u;
    static constexpr int UNITS = 8;
    static void Switch(GLenum capability, bool on, int& known);

    GLuint _program, _vao, _fbo;
    int _activeUnit;
    std::array<GLuint, UNITS> _textures;
    std::array<GLenum, 4> _blendFunc;
    GLenum _cullFace;
    int _blend, _cull, _depthTest, _depthWrite, _scissor; ///< 0 off, 1 on, -1 unknown.
};

} // namespace Platform
