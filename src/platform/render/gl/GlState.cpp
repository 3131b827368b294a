/*
 * Mirrors GL state in members and skips a call when the requested value equals the remembered one.
 * The setters compare, call GL and then store the value, so the mirror is right only while state
 * changes go through this object. Forget fills it with markers that ordinary requests do not
 * match, which lets the next setter through.
 */
#include "platform/render/gl/GlState.h"

namespace Platform {

// The members have no initialisers; Forget gives them their first values and makes no GL call.
GlState::GlState() {
    Forget();
}

void GlState::Forget() {
    _program = _vao = _fbo = UNKNOWN;
    _activeUnit = -1;
    _textures.fill(UNKNOWN);
    _blendFunc.fill(UNKNOWN);
    _cullFace = UNKNOWN;
    _blend = _cull = _depthTest = _depthWrite = _scissor = -1;
}

void GlState::Switch(GLenum capability, bool on, int& known) {
    if (known == static_cast<int>(on)) {
        return;
    }
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
    known = static_cast<int>(on);
}

void GlState::UseProgram(GLuint program) {
    if (program != _program) {
        glUseProgram(program);
        _program = program;
    }
}

void GlState::BindVertexArray(GLuint vao) {
    if (vao != _vao) {
        glBindVertexArray(vao);
        _vao = vao;
    }
}

void GlState::BindFramebuffer(GLuint fbo) {
    if (fbo != _fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        _fbo = fbo;
    }
}

void GlState::BindTexture(int unit, GLuint texture) {
    // Units outside 0 to 7 have no remembered texture, so they are bound again on each call.
    const bool tracked = unit >= 0 && unit < UNITS;
    // Returning here leaves the active unit as it was, so a caller cannot count on this unit being
    // active afterwards.
    if (tracked && _textures[static_cast<size_t>(unit)] == texture) {
        return;
    }
    if (unit != _activeUnit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        _activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    if (tracked) {
        _textures[static_cast<size_t>(unit)] = texture;
    }
}

void GlState::SetBlend(bool on) {
    Switch(GL_BLEND, on, _blend);
}

void GlState::SetBlendFunc(GLenum source, GLenum destination, GLenum sourceAlpha, GLenum destinationAlpha) {
    const std::array<GLenum, 4> wanted = {source, destination, sourceAlpha, destinationAlpha};
    if (wanted != _blendFunc) {
        glBlendFuncSeparate(source, destination, sourceAlpha, destinationAlpha);
        _blendFunc = wanted;
    }
}

void GlState::SetCull(bool on) {
    Switch(GL_CULL_FACE, on, _cull);
}

void GlState::SetCullFace(GLenum face) {
    if (face != _cullFace) {
        glCullFace(face);
        _cullFace = face;
    }
}

void GlState::SetDepthTest(bool on) {
    Switch(GL_DEPTH_TEST, on, _depthTest);
}

void GlState::SetDepthWrite(bool on) {
    // Depth writing is a mask, not a glEnable capability, so it cannot go through Switch.
    if (_depthWrite != static_cast<int>(on)) {
        glDepthMask(on ? GL_TRUE : GL_FALSE);
        _depthWrite = static_cast<int>(on);
    }
}

void GlState::SetScissor(bool on) {
    Switch(GL_SCISSOR_TEST, on, _scissor);
}

} // namespace Platform
