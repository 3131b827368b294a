/*
 * Draws a finished draw list with one shader program, one vertex buffer and one index buffer. The
 * constructor builds the program and records the vertex layout; Draw uploads the list's geometry
 * and issues its commands in order, asking TextureFor for each one's texture. TextureFor keeps GPU
 * copies keyed by source address and calls Upload when a copy is missing or outdated. Where there
 * is nothing to sample, a white texel leaves just the vertex colour. A zero program marks a failed
 * build, and Draw then does nothing.
 */
#include "platform/ui/GlUIRenderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Sprite.h"

#include <epoxy/gl.h>

namespace Platform::UI {
namespace {

// Positions are pixels with the origin at the bottom left. On an 800 by 600 screen, (0, 0) maps to
// (-1, -1), (400, 300) to the centre and (800, 600) to (1, 1). The version line is missing here
// because the constructor puts it in front.
constexpr const char* VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour is not multiplied by alpha here, which the blend function in Draw relies on. The
// sampler is never set, so it keeps its default, texture unit 0, the unit Draw activates.
constexpr const char* FRAGMENT = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Returns 0 on failure, with the driver's log in error, cut to what fits the buffer. The caller
// owns a returned shader.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("UI shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlUIRenderer::GlUIRenderer(bool gles) {
    // The version directive must come before any other code. GLES fragment shaders have no default
    // float precision, so that header has to declare one.
    const std::string header = gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header + VERTEX, _error);
    // Skipped when the vertex shader failed, so the error text keeps the first failure.
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, header + FRAGMENT, _error) : 0;
    if (fragment == 0) {
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        return;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // The program keeps attached shaders alive, so these calls only mark them to be freed along
    // with it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        _error = "UI shader did not link";
        glDeleteProgram(_program);
        _program = 0;
        return;
    }
    _screenUniform = glGetUniformLocation(_program, "uScreen");
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    // The vertex array remembers the attribute layout, the vertex buffer each attribute reads and
    // the bound index buffer. It must be bound before the calls below, and unbound before anything
    // else binds an index buffer.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, Color)));
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    Upload(_white, 1, 1, white, 1);
}

GlUIRenderer::~GlUIRenderer() {
    // The constructor creates the buffers and textures only after a successful link, so without a
    // program there is nothing to free. Otherwise this needs the GL context to be current.
    if (_program == 0) {
        return;
    }
    for (auto& [source, texture] : _textures) {
        // An entry made for a render texture has id 0, which GL ignores; the texture itself
        // belongs to its renderer.
        glDeleteTextures(1, &texture.Id);
    }
    glDeleteTextures(1, &_white.Id);
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
}

unsigned GlUIRenderer::Upload(GpuTexture& slot, int width, int height, const std::uint8_t* pixels,
                              std::uint64_t version, bool coverage) {
    if (slot.Id == 0) {
        glGenTextures(1, &slot.Id);
    }
    glBindTexture(GL_TEXTURE_2D, slot.Id);
    // Rows are tightly packed. With GL's default alignment of 4, a coverage row of 5 bytes would
    // be read as if it took 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (coverage) {
        // One byte a pixel, read by the shader as white with that alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        // Replaces the whole image, so the size may differ from the previous upload to this slot.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // No mipmaps are uploaded, and GL's default minifying filter needs them; without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    slot.Version = version;
    slot.Width = width;
    slot.Height = height;
    return slot.Id;
}

unsigned GlUIRenderer::TextureFor(const TextureHandle& handle) {
    if (handle.Type == TextureHandle::Kind::White || handle.Source == nullptr) {
        return _white.Id;
    }
    GpuTexture& slot = _textures[handle.Source];
    switch (handle.Type) {
    case TextureHandle::Kind::GlyphPage: {
        const auto& page = *static_cast<const GlyphPage*>(handle.Source);
        // A new slot has version 0 and pages start at 1, so the first use uploads. After that, one
        // upload covers all glyphs added since the last.
        return slot.Version == page.Version
                   ? slot.Id
                   : Upload(slot, page.Width, page.Height, page.Coverage.data(), page.Version, true);
    }
    case TextureHandle::Kind::Sprite: {
        // A sprite's pixels never change; a new sprite at a freed one's address differs in size or is
        // re-sent.
        const auto& sprite = *static_cast<const Sprite*>(handle.Source);
        const bool same = slot.Id != 0 && slot.Width == sprite.Width() && slot.Height == sprite.Height();
        return same ? slot.Id : Upload(slot, sprite.Width(), sprite.Height(), sprite.Pixels().data(), 1);
    }
    case TextureHandle::Kind::Raw: {
        const auto& texture = *static_cast<const Texture*>(handle.Source);
        // A render texture's pixels live on the GPU with the renderer that draws into it.
        if (texture.IsRenderTexture()) {
            RenderSystem* renderer = RenderSystem::Current();
            const unsigned colour =
                renderer != nullptr ? renderer->ColourBufferHandle(static_cast<const RenderTexture&>(texture))
                                    : 0u;
            // With no renderer or no colour buffer yet, the quad is drawn in its plain vertex
            // colour.
            return colour != 0 ? colour : _white.Id;
        }
        if (texture.Pixels().empty()) {
            return _white.Id;
        }
        return slot.Version == texture.Version() ? slot.Id
                                                 : Upload(slot, texture.Width(), texture.Height(),
                                                          texture.Pixels().data(), texture.Version());
    }
    case TextureHandle::Kind::White:
        break;
    }
    return _white.Id;
}

void GlUIRenderer::Draw(const DrawList& list, glm::vec2 screenPixels) {
    if (_program == 0 || list.Commands.empty()) {
        return;
    }
    // The caller binds the target framebuffer; only the viewport is set here.
    glViewport(0, 0, static_cast<GLsizei>(screenPixels.x), static_cast<GLsizei>(screenPixels.y));
    // Without a depth test, later commands cover earlier ones, so the list's order is the stacking
    // order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source 0.5
    // over 1.0 gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniform2f(_screenUniform, screenPixels.x, screenPixels.y);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(UIVertex)),
                 list.Vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.Indices.size() * sizeof(std::uint32_t)), list.Indices.data(),
                 GL_STREAM_DRAW);
    for (const DrawCommand& command : list.Commands) {
        // Scissor state carries over between draws, so each command either sets its rectangle or
        // turns the test off. The rectangle is in pixels from the bottom left, like the vertices,
        // and fractions are cut off.
        if (command.Clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(command.Clip.Min.x), static_cast<GLint>(command.Clip.Min.y),
                      static_cast<GLsizei>(command.Clip.Size.x), static_cast<GLsizei>(command.Clip.Size.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // TextureFor may bind another texture while uploading, so its result is bound only after
        // it returns.
        glBindTexture(GL_TEXTURE_2D, TextureFor(command.Texture));
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.IndexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.FirstIndex) * sizeof(std::uint32_t)));
    }
    // A scissor left on would also clip later drawing and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace Platform::UI
