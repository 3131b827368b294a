/*
 * Draws the scene of each camera with OpenGL and shows the result in a window. RenderFrame frees
 * the GPU copies of destroyed resources, sorts the cameras and passes each to RenderCamera, which
 * prepares the light and shadow map, draws opaque, sky and transparent items, and goes through
 * off-screen textures when effects, depth or scaling need them; Present then swaps. Meshes,
 * textures, targets and programs are made on first use and kept in maps. Many GL settings go
 * through a state cache, so code that changes them directly has to make the cache forget.
 */
#include "platform/render/gl/GlRenderSystem.h"
#include "platform/engine/Clock.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/FrameRateMeter.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/PostEffect.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlShadowMap.h"
#include "platform/render/gl/GlState.h"

#include <algorithm>
#include <chrono>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <unordered_map>

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;
// The clock is steady, so a change of the system time cannot make an interval negative.
double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Material textures take units from 0 upwards in GetProgram, so a shader with up to seven of them
// (0 to 6) stays clear of this unit.
constexpr int SHADOW_UNIT = 7;
// Position 3, normal 3, texture coordinates 2 and colour 4, so a vertex takes 48 bytes. The
// attribute sizes and the values array in Upload have to add up to the same number.
constexpr int FLOATS_PER_VERTEX = 12;

struct GlMesh {
    GLuint Vao = 0, Vbo = 0, Ibo = 0;
    std::uint64_t Version = 0;
};
struct GlTexture {
    GLuint Handle = 0;
    std::uint64_t Version = 0;
};
struct GlTarget {
    GLuint Fbo = 0, Colour = 0, Depth = 0;
    int Width = 0, Height = 0, DepthBits = 0;
};
// A linked shader with its uniform locations and a record of what was last sent to it. GL keeps
// uniform values in the program object, so they survive a switch to another program and need
// sending again only when they differ. A location of -1 means the shader has no such active
// uniform, and GL ignores writes to it.
struct Program {
    GLuint Handle = 0;
    std::unordered_map<int, GLint> Properties; ///< Uniform location per property id.
    std::unordered_map<int, int> Units;        ///< Texture unit per texture property id.
    GLint Model = -1, ViewProj = -1, NormalMatrix = -1, LightViewProj = -1, Time = -1, Tint = -1;
    GLint LightDir = -1, LightColour = -1, Ambient = -1, CameraPos = -1, ShadowMap = -1, ShadowOn = -1;
    GLint ShadowStrength = -1, ShadowBias = -1, ShadowTexel = -1, HasMainTex = -1, Pass = -1;
    GLint InvViewProj = -1, Ortho = -1, SkyTop = -1, SkyHorizon = -1;
    std::uint64_t PassSent = 0; ///< The scene pass whose camera and light values it holds.
    // NaN compares unequal to everything, itself included, so a program's first draw sends its
    // tint. The -1 below does the same for the shadow flag, which is otherwise 0 or 1.
    glm::vec4 TintSent{std::numeric_limits<float>::quiet_NaN()};
    float ShadowOnSent = -1.0f;
};

/// Per-frame light values shared by every lit draw.
struct LightState {
    bool Shadows = false;
    glm::vec3 Direction{0.0f, -1.0f, 0.0f};
    glm::vec3 Colour{0.0f};
    float Strength = 0.0f, Bias = 0.0f;
    bool Soft = true;
    glm::mat4 ViewProj{1.0f};
};

// Returns 0 on failure and puts the reason in log, cut to 2047 characters. On success log is left
// alone.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char buffer[2048];
        glGetShaderInfoLog(shader, sizeof(buffer), nullptr, buffer);
        log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Holds the GL objects and the working data of a frame. References to entries of an unordered_map
// stay valid while others are added; DrawItems and RenderCamera rely on this, as they keep such
// references or pointers across calls that can insert.
struct GlRenderSystem::Impl {
    std::unique_ptr<Window> Win;
    std::string Error;
    bool Gles = false;
    std::unordered_map<std::uint64_t, GlMesh> Meshes;
    std::unordered_map<std::uint64_t, GlTexture> Textures;
    std::unordered_map<std::uint64_t, GlTarget> Targets;
    std::unordered_map<std::string, Program> Programs;
    GLuint EmptyVao = 0;
    GlShadowMap Shadow;
    GlState State;
    std::uint64_t Pass = 0; ///< Counts scene passes, so each program gets a pass's shared values once.
    int ShadowLimit = 2048;
    // The frame number PrepareLight last worked for; -1 stands for none yet.
    std::int64_t ShadowFrame = -1;
    LightState Light;
    // Interleaved vertices of the mesh being uploaded, kept between uploads so that the memory is
    // reused.
    std::vector<float> Scratch;
    std::vector<DrawItem> Opaque, Transparent, Casters;
    FrameBuilder Builder;
    RenderStats* Stats = nullptr;
    std::unordered_map<const Camera*, std::shared_ptr<RenderTexture>> DepthCopies;
    // Two timer queries used in turn, so reading one never waits for the GPU.
    bool Timers = false;
    GLuint TimerQueries[2] = {0, 0};
    bool TimerIssued[2] = {false, false};
    Clock::time_point TimerBegun[2];
    bool TimerRunning = false;
    int TimerSlot = 0;
    std::optional<double> LastGpuSeconds;
    FrameRateMeter Meter;
    RenderQuality Quality;
    bool AdaptiveQuality = false;
    Clock::time_point FrameStart;
    std::optional<Clock::time_point> LastPresent;
    double LastProcessSeconds = 0.0;

    // Looks for the result of the other slot's query, then starts timing into the current slot. A
    // result is read only once GL reports it available, so the CPU does not wait, and
    // LastGpuSeconds describes an earlier frame.
    void BeginGpuTimer() {
        if (!Timers) {
            return;
        }
        const int other = 1 - TimerSlot;
        if (TimerIssued[other]) {
            GLint ready = 0;
            glGetQueryObjectiv(TimerQueries[other], GL_QUERY_RESULT_AVAILABLE, &ready);
            if (ready != 0) {
                GLuint64 nanoseconds = 0;
                glGetQueryObjectui64v(TimerQueries[other], GL_QUERY_RESULT, &nanoseconds);
                // No frame's GPU work outlasts the wall time since it began; some software drivers answer
                // a query with a bare timestamp, which is thrown away.
                const double seconds = static_cast<double>(nanoseconds) / 1e9;
                // A reading of 4,000,000 ns is 0.004 s, kept only if at least that much time has
                // passed since the query began. Otherwise the last good value stays.
                if (seconds <= Since(TimerBegun[other])) {
                    LastGpuSeconds = seconds;
                }
                TimerIssued[other] = false;
            }
        }
        if (TimerIssued[TimerSlot]) {
            return; // this slot's query is still out: the frame goes untimed
        }
        glBeginQuery(GL_TIME_ELAPSED, TimerQueries[TimerSlot]);
        TimerBegun[TimerSlot] = Clock::now();
        TimerRunning = true;
    }
    // Ends only a query that BeginGpuTimer started, since GL reports an error for ending one that
    // is not active.
    void EndGpuTimer() {
        if (!TimerRunning) {
            return;
        }
        glEndQuery(GL_TIME_ELAPSED);
        TimerRunning = false;
        TimerIssued[TimerSlot] = true;
        TimerSlot = 1 - TimerSlot;
    }

    // ---- resources
    void FreeDestroyed() {
        // TakeDestroyed also reports ids that never reached the GPU, which the lookups pass over.
        // RenderFrame runs this after State.Forget, so the cache does not still remember a name
        // that GL may hand out again once it is deleted.
        for (std::uint64_t id : Mesh::TakeDestroyed()) {
            if (auto it = Meshes.find(id); it != Meshes.end()) {
                glDeleteVertexArrays(1, &it->second.Vao);
                glDeleteBuffers(1, &it->second.Vbo);
                glDeleteBuffers(1, &it->second.Ibo);
                Meshes.erase(it);
            }
        }
        for (std::uint64_t id : Texture::TakeDestroyed()) {
            // One list of ids serves both maps: plain textures have their copy in Textures, render
            // textures in Targets.
            if (auto it = Textures.find(id); it != Textures.end()) {
                glDeleteTextures(1, &it->second.Handle);
                Textures.erase(it);
            }
            if (auto it = Targets.find(id); it != Targets.end()) {
                DeleteTarget(it->second);
                Targets.erase(it);
            }
        }
    }

    static void DeleteTarget(GlTarget& t) {
        glDeleteFramebuffers(1, &t.Fbo);
        glDeleteTextures(1, &t.Colour);
        if (t.Depth != 0) {
            glDeleteTextures(1, &t.Depth);
        }
    }

    // Returns the mesh's GPU copy, making its buffers on first use and refilling them only when
    // the mesh's version differs from the uploaded one. An edit that leaves the version alone is
    // not picked up.
    GlMesh& Upload(const Mesh& mesh) {
        GlMesh& gl = Meshes[mesh.Id()];
        if (gl.Vao == 0) {
            glGenVertexArrays(1, &gl.Vao);
            glGenBuffers(1, &gl.Vbo);
            glGenBuffers(1, &gl.Ibo);
            // The vertex array records the index buffer binding and the attribute layout, so it
            // has to be bound before both are set. Draws then need to bind only Vao.
            State.BindVertexArray(gl.Vao);
            glBindBuffer(GL_ARRAY_BUFFER, gl.Vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.Ibo);
            const GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
            const int sizes[4] = {3, 3, 2, 4};
            size_t offset = 0;
            // The offsets come out at 0, 12, 24 and 32 bytes for position, normal, texture
            // coordinates and colour. The shaders have to read them from attribute locations 0 to
            // 3 in that order.
            for (GLuint i = 0; i < 4; ++i) {
                glEnableVertexAttribArray(i);
                glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(offset));
                offset += static_cast<size_t>(sizes[i]) * sizeof(float);
            }
        }
        if (gl.Version != mesh.Version()) {
            const size_t n = mesh.Positions.size();
            Scratch.resize(n * FLOATS_PER_VERTEX);
            for (size_t i = 0; i < n; ++i) {
                float* v = &Scratch[i * FLOATS_PER_VERTEX];
                const glm::vec3 p = mesh.Positions[i];
                // Lists shorter than Positions are filled in per vertex: normal up, coordinates
                // zero, colour white. Positions alone sets the vertex count, so surplus entries in
                // the other lists are ignored.
                const glm::vec3 nrm = i < mesh.Normals.size() ? mesh.Normals[i] : glm::vec3(0, 1, 0);
                const glm::vec2 uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : glm::vec2(0.0f);
                const glm::vec4 c = i < mesh.Colours.size() ? mesh.Colours[i] : glm::vec4(1.0f);
                const float values[FLOATS_PER_VERTEX] = {p.x,  p.y,  p.z, nrm.x, nrm.y, nrm.z,
                                                         uv.x, uv.y, c.r, c.g,   c.b,   c.a};
                std::copy(values, values + FLOATS_PER_VERTEX, v);
            }
            const GLenum usage = mesh.Dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
            // This also brings back the mesh's own index buffer. Without it the index upload would
            // land in the buffer of whichever vertex array was bound.
            State.BindVertexArray(gl.Vao);
            glBindBuffer(GL_ARRAY_BUFFER, gl.Vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Scratch.size() * sizeof(float)),
                         Scratch.data(), usage);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                         mesh.Indices.data(), usage);
            gl.Version = mesh.Version();
        }
        return gl;
    }

    // No mipmaps are made, so the minifying filter has to be a plain one. GL's default expects a
    // mipmap chain and would treat the texture as incomplete.
    static void SetSampling(GLenum target, FilterMode filter, WrapMode wrap) {
        const GLint f = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint w = wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(target, GL_TEXTURE_WRAP_S, w);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, w);
    }

    /// The render texture's framebuffer, made on first use on the given texture unit.
    GlTarget& Target(RenderTexture& texture, int unit = 0) {
        // An entry is reused while its size matches the texture and rebuilt otherwise. A rebuild
        // leaves the new framebuffer bound and the last texture it made on the given unit; Filter
        // and Wrap are read only then.
        GlTarget& t = Targets[texture.Id()];
        if (t.Fbo != 0 && t.Width == texture.Width() && t.Height == texture.Height()) {
            return t;
        }
        if (t.Fbo != 0) {
            DeleteTarget(t);
        }
        t = {};
        t.Width = texture.Width();
        t.Height = texture.Height();
        t.DepthBits = texture.DepthBits();
        glGenFramebuffers(1, &t.Fbo);
        State.BindFramebuffer(t.Fbo);
        glGenTextures(1, &t.Colour);
        State.BindTexture(unit, t.Colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width, t.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SetSampling(GL_TEXTURE_2D, texture.Filter, texture.Wrap);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.Colour, 0);
        // Depth is a texture rather than a renderbuffer because PackDepth samples it. Asking for
        // 24 bits gives the 24-bit format and 16 the 16-bit one; with 0, Depth stays 0 and nothing
        // is attached.
        if (t.DepthBits > 0) {
            glGenTextures(1, &t.Depth);
            State.BindTexture(unit, t.Depth);
            const bool wide = t.DepthBits > 16;
            glTexImage2D(GL_TEXTURE_2D, 0, wide ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, t.Width,
                         t.Height, 0, GL_DEPTH_COMPONENT, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                         nullptr);
            SetSampling(GL_TEXTURE_2D, FilterMode::Point, WrapMode::Clamp);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.Depth, 0);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("render texture " + std::to_string(t.Width) + "x" + std::to_string(t.Height) +
                       " is incomplete");
        }
        return t;
    }

    /// The texture's GL name, uploaded when changed on the unit it is about to be bound to, so the units
    /// bound before stay as they are.
    GLuint TextureHandle(const Texture& texture, int unit) {
        // A render texture's picture lives in its colour attachment, so its CPU pixels are not
        // uploaded.
        if (texture.IsRenderTexture()) {
            return Target(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(texture)), unit)
                .Colour;
        }
        GlTexture& gl = Textures[texture.Id()];
        if (gl.Handle == 0) {
            glGenTextures(1, &gl.Handle);
        }
        // A new entry has version 0 while a texture starts at 1, so the first use uploads. Filter
        // and Wrap are applied in the same step, so a later change to them takes effect only after
        // Apply.
        if (gl.Version != texture.Version()) {
            State.BindTexture(unit, gl.Handle);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture.Pixels().data());
            SetSampling(GL_TEXTURE_2D, texture.Filter, texture.Wrap);
            gl.Version = texture.Version();
        }
        return gl.Handle;
    }

    // ---- programs
    Program& GetProgram(const std::string& shader, const std::vector<std::string>& defines) {
        // The key joins the shader's name and its defines, as in "Sprite|ALPHA_CLIP". Order is
        // part of the key, so the same defines in another order would be compiled as a second
        // program.
        std::string key = shader;
        for (const std::string& d : defines) {
            key += "|" + d;
        }
        auto found = Programs.find(key);
        if (found != Programs.end()) {
            return found->second;
        }
        std::string defineText;
        for (const std::string& d : defines) {
            defineText += "#define " + d + "\n";
        }
        const GlShaders::Source source = GlShaders::Find(shader);
        const std::string header = GlShaders::Header(Gles, defineText);
        std::string log;
        Program program;
        const GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(source.Vertex), log);
        // When the vertex stage has failed the fragment stage is not tried, so log keeps the first
        // error.
        const GLuint fs =
            vs == 0 ? 0 : Compile(GL_FRAGMENT_SHADER, header + std::string(source.Fragment), log);
        if (vs != 0 && fs != 0) {
            program.Handle = glCreateProgram();
            glAttachShader(program.Handle, vs);
            glAttachShader(program.Handle, fs);
            glLinkProgram(program.Handle);
            GLint ok = 0;
            glGetProgramiv(program.Handle, GL_LINK_STATUS, &ok);
            if (ok == 0) {
                char buffer[2048];
                glGetProgramInfoLog(program.Handle, sizeof(buffer), nullptr, buffer);
                log = buffer;
                glDeleteProgram(program.Handle);
                program.Handle = 0;
            }
        }
        // A shader attached to a living program is only marked for deletion and goes with that
        // program. After a failed stage or link nothing holds it any more, so it is freed here.
        if (vs != 0) {
            glDeleteShader(vs);
        }
        if (fs != 0) {
            glDeleteShader(fs);
        }
        if (program.Handle == 0) {
            Log::Error("shader " + key + " failed: " + log);
            // A failed program is cached too, with handle 0, so the error is logged once instead
            // of the shader being compiled again on each draw. DrawItems, PackDepth and BlitTo
            // test for that handle and skip their drawing.
            return Programs[key] = program;
        }
        const GLuint h = program.Handle;
        auto loc = [h](const char* name) { return glGetUniformLocation(h, name); };
        program.Model = loc("u_Model");
        program.ViewProj = loc("u_ViewProj");
        program.NormalMatrix = loc("u_NormalMatrix");
        program.LightViewProj = loc("u_LightViewProj");
        program.Time = loc("u_Time");
        program.Tint = loc("u_Tint");
        program.LightDir = loc("u_LightDir");
        program.LightColour = loc("u_LightColour");
        program.Ambient = loc("u_Ambient");
        program.CameraPos = loc("u_CameraPos");
        program.ShadowMap = loc("u_ShadowMap");
        program.ShadowOn = loc("u_ShadowOn");
        program.ShadowStrength = loc("u_ShadowStrength");
        program.ShadowBias = loc("u_ShadowBias");
        program.ShadowTexel = loc("u_ShadowTexel");
        program.HasMainTex = loc("u_HasMainTex");
        program.Pass = loc("u_Pass");
        program.InvViewProj = loc("u_InvViewProj");
        program.Ortho = loc("u_Ortho");
        program.SkyTop = loc("u_SkyTop");
        program.SkyHorizon = loc("u_SkyHorizon");
        // glUniform calls write to the program in use, so it has to be current before the samplers
        // get their units.
        State.UseProgram(h);
        if (const ShaderInfo* info = Shader::Find(shader)) {
            // Texture properties get units 0, 1, 2 and so on in the order the shader lists them,
            // counting those whose uniform is inactive. The program remembers the assignment, so
            // ApplyProperties has only to bind each texture to the same unit.
            int unit = 0;
            for (const ShaderProperty& p : info->Properties) {
                program.Properties[p.Id] = loc(p.Name.c_str());
                if (p.Type == PropertyType::Texture) {
                    program.Units[p.Id] = unit;
                    glUniform1i(program.Properties[p.Id], unit++);
                }
            }
        }
        if (program.ShadowMap >= 0) {
            glUniform1i(program.ShadowMap, SHADOW_UNIT);
        }
        return Programs[key] = program;
    }

    // Keywords follow the order of the shader's own list, so equal choices give equal keys in
    // GetProgram. A keyword counts when it is on for the material or globally.
    static std::vector<std::string> Defines(const Material& material) {
        std::vector<std::string> defines;
        const ShaderInfo& info = material.Info();
        for (const std::string& keyword : info.Keywords) {
            if (material.IsKeywordEnabled(keyword) || Shader::IsKeywordEnabled(keyword)) {
                defines.push_back(keyword);
            }
        }
        if (info.Name == "Water") {
            defines.emplace_back("WATER");
        }
        if (info.Name == "Sprite" || info.Name == "UI") {
            defines.emplace_back("ALPHA_CLIP");
        }
        return defines;
    }

    /// The defines of one draw: the material's, and whether the lit shaders sample a texture and the shadow
    /// map at all, so surfaces without them skip that work per pixel.
    std::vector<std::string> Defines(const Material& material, const DrawItem& item) const {
        // Reads Light, so PrepareLight has to run before this in the frame. A textured lit draw
        // under soft shadows adds MAIN_TEX, SHADOWS and SOFT_SHADOWS, in that order; the last is
        // added here only together with SHADOWS.
        std::vector<std::string> defines = Defines(material);
        if (!material.Info().Lit) {
            return defines;
        }
        if (SamplesMainTexture(material, *item.Source, item.SubMeshIndex)) {
            defines.emplace_back("MAIN_TEX");
        }
        if (Light.Shadows && item.Source->ReceiveShadows) {
            defines.emplace_back("SHADOWS");
            if (Light.Soft) {
                defines.emplace_back("SOFT_SHADOWS");
            }
        }
        return defines;
    }

    /// What a draw reads for a property: the renderer's slot block, its all-slot block, the material, the
    /// shader's default.
    static const MaterialValue& ValueFor(const ShaderProperty& p, const Material& material,
                                         const Renderer* renderer, int slot) {
        // A block without the property does not end the search; it falls through to the next
        // source. The result refers to storage in a block, the material or the shader's default,
        // so it must not be kept across changes to them.
        const MaterialValue* value = nullptr;
        if (renderer != nullptr) {
            if (const MaterialPropertyBlock* own = renderer->SlotBlock(slot)) {
                value = own->Find(p.Id);
            }
            if (value == nullptr && !renderer->Block().IsEmpty()) {
                value = renderer->Block().Find(p.Id);
            }
        }
        if (value == nullptr) {
            value = material.Values().Find(p.Id);
        }
        return value != nullptr ? *value : p.Default;
    }

    /// False when the draw's main texture is the plain white one, which leaves every colour as it is.
    static bool SamplesMainTexture(const Material& material, const Renderer& renderer, int slot) {
        static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
        const Texture* white = Texture::White().get();
        // The renderer's own texture decides before any property does, the same order as in
        // ApplyProperties. The test compares addresses, so a different texture filled with white
        // still counts as sampled.
        if (auto main = renderer.MainTexture()) {
            return main.get() != white;
        }
        for (const ShaderProperty& p : material.Info().Properties) {
            if (p.Id != MAIN_TEX) {
                continue;
            }
            const MaterialValue& value = ValueFor(p, material, &renderer, slot);
            const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value);
            return texture != nullptr && *texture != nullptr && texture->get() != white;
        }
        return false;
    }

    /// Material values, then the renderer's all-slot block, then its slot block, then its main texture.
    void ApplyProperties(Program& program, const Material& material, const Renderer* renderer, int slot,
                         const Texture* source) {
        static const int MAIN_TEX = Shader::PropertyToID("_MainTex");
        for (const ShaderProperty& p : material.Info().Properties) {
            // A float or colour value of the wrong type is not sent, which leaves the uniform at
            // whatever this program held before. A texture property with a wrong type ends up
            // white.
            const MaterialValue* value = &ValueFor(p, material, renderer, slot);
            const GLint location = program.Properties[p.Id];
            switch (p.Type) {
            case PropertyType::Float:
                if (location >= 0 && std::holds_alternative<float>(*value)) {
                    glUniform1f(location, std::get<float>(*value));
                }
                break;
            case PropertyType::Colour:
                if (location >= 0 && std::holds_alternative<glm::vec4>(*value)) {
                    glUniform4fv(location, 1, glm::value_ptr(std::get<glm::vec4>(*value)));
                }
                break;
            case PropertyType::Texture: {
                const Texture* texture = nullptr;
                if (std::holds_alternative<std::shared_ptr<Texture>>(*value)) {
                    texture = std::get<std::shared_ptr<Texture>>(*value).get();
                }
                // For the main texture a blit's source comes first, then the renderer's own
                // texture, then the value found above. The flag is set before the white fallback
                // below, so the shader can tell a missing texture from a given one.
                if (p.Id == MAIN_TEX) {
                    if (source != nullptr) {
                        texture = source;
                    } else if (renderer != nullptr) {
                        if (auto main = renderer->MainTexture()) {
                            texture = main.get();
                        }
                    }
                    if (program.HasMainTex >= 0) {
                        glUniform1f(program.HasMainTex, texture != nullptr ? 1.0f : 0.0f);
                    }
                }
                // Binding white for a missing texture also keeps one left on the unit by an
                // earlier draw from showing up here.
                if (texture == nullptr) {
                    texture = Texture::White().get();
                }
                const int unit = program.Units[p.Id];
                State.BindTexture(unit, TextureHandle(*texture, unit));
                break;
            }
            }
        }
    }

    void ApplyState(const Material& material) {
        State.SetBlend(material.Blend != BlendMode::Opaque);
        switch (material.Blend) {
        case BlendMode::Opaque:
            break;
        case BlendMode::Alpha:
            // Alpha has its own source factor of one, so coverage adds up properly in a render
            // texture. A source alpha of 0.5 over an empty pixel stores 0.5, where the colour
            // factor would store 0.25; over an opaque pixel it stays 1.
            State.SetBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            State.SetBlendFunc(GL_SRC_ALPHA, GL_ONE, GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Multiply:
            // The result is source times destination: 0.5 onto 0.8 gives 0.4, and white leaves the
            // pixel as it was.
            State.SetBlendFunc(GL_DST_COLOR, GL_ZERO, GL_DST_COLOR, GL_ZERO);
            break;
        }
        State.SetCull(material.Cull != CullMode::Off);
        if (material.Cull != CullMode::Off) {
            State.SetCullFace(material.Cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
        State.SetDepthWrite(material.ZWrite);
    }

    // ---- shadows
    void PrepareLight(Camera* focus) {
        const std::int64_t frame = Time::FrameCount();
        // The light and its map are shared by the cameras of a frame, so only the first call does
        // the work and its focus decides which region is covered. RenderCamera passes the main
        // camera whenever there is one, so the drawing order does not change the region.
        if (ShadowFrame == frame) {
            return;
        }
        ShadowFrame = frame;
        Platform::Light* light = Platform::Light::Main();
        // Reset first, so the early returns below leave Shadows false and the draws do not use an
        // old map.
        Light = {};
        if (light == nullptr) {
            return;
        }
        Light.Direction = glm::normalize(light->Direction());
        Light.Colour = glm::vec3(light->Colour) * light->Intensity;
        Light.Strength = std::clamp(light->ShadowStrength, 0.0f, 1.0f);
        Light.Bias = light->ShadowBias;
        Light.Soft = light->Shadows == LightShadows::Soft && Quality.SoftShadows();
        if (light->Shadows == LightShadows::None) {
            return;
        }
        const auto start = Clock::now();
        Bounds bounds;
        Builder.BuildShadowCasters(Casters, bounds);
        if (Casters.empty()) {
            return;
        }
        if (focus != nullptr) {
            // Only the region around what the camera looks at gets shadows, so texels stay small.
            const Transform& t = focus->GetTransform();
            // With a ShadowDistance of 40 and a far plane at 1000, reach is 20 and the region is a
            // cube of side 40 centred 20 units ahead. With the far plane at 10 the centre moves in
            // to 5 units ahead.
            const float reach = light->ShadowDistance * 0.5f;
            const glm::vec3 centre = t.Position() + t.Forward() * std::min(reach, focus->FarClipPlane * 0.5f);
            bounds.Min = glm::max(bounds.Min, centre - glm::vec3(reach));
            bounds.Max = glm::min(bounds.Max, centre + glm::vec3(reach));
            // The casters' box misses the region on some axis, so clipping has turned it inside
            // out and there is nothing to fit a map around.
            if (glm::any(glm::greaterThan(bounds.Min, bounds.Max))) {
                return;
            }
        }
        const glm::vec3 centre = bounds.Center();
        // Half the diagonal is the radius of a sphere that holds the box whatever the light's
        // angle: a box of 6 by 8 by 0 gives 5. The lower limit keeps a box shrunk to a point from
        // putting the eye on its own target.
        const float radius = std::max(0.01f, glm::length(bounds.Size()) * 0.5f);
        // The view needs an up vector that is not parallel to the light. Within about 8 degrees of
        // vertical the Y axis is too close, so Z takes over.
        const glm::vec3 up = std::abs(Light.Direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::mat4 view = glm::lookAtLH(centre - Light.Direction * radius * 2.0f, centre, up);
        Bounds lightSpace = bounds.Transformed(view);
        // The eye stands two radii back, so the box lies between one and three radii deep. The
        // near plane comes one radius closer to catch casters that stand outside the box but
        // nearer the light, and the far plane goes four radii further. With a radius of 5 the box
        // lies within 5 to 15 and the planes within 0 to 35.
        const glm::mat4 projection =
            glm::orthoLH_NO(lightSpace.Min.x, lightSpace.Max.x, lightSpace.Min.y, lightSpace.Max.y,
                            lightSpace.Min.z - radius, lightSpace.Max.z + radius * 4.0f);
        Light.ViewProj = projection * view;
        Light.Shadows = true;
        if (Stats != nullptr) {
            Stats->BuildSeconds += Since(start);
        }
        const glm::ivec4 rect =
            focus != nullptr ? focus->PixelRect() : glm::ivec4(0, 0, Screen::Width(), Screen::Height());
        // The lower limit applies after the division: 2048 divided by 4 gives 512, while 512
        // divided by 4 is held at 256.
        const int size =
            std::max(256, GlShadowMap::SizeFor({rect.z, rect.w}, ShadowLimit) / Quality.ShadowDivisor());
        if (Shadow.Resize(size)) {
            State.Forget(); // making the maps bound their own texture and framebuffer
        }
        // A still scene keeps last frame's map.
        if (Shadow.NeedsDrawing(Casters, Light.ViewProj)) {
            DrawShadowCasters();
        }
    }

    void DrawShadowCasters() {
        const auto submit = Clock::now();
        State.BindFramebuffer(Shadow.Framebuffer());
        glViewport(0, 0, Shadow.Size(), Shadow.Size());
        // The scissor and the depth mask both limit glClear, so they are set before it. Otherwise
        // old depths would remain in part or all of the map.
        State.SetScissor(false);
        State.SetDepthWrite(true);
        State.SetDepthTest(true);
        glClear(GL_DEPTH_BUFFER_BIT);
        State.SetBlend(false);
        State.SetCull(false); // both faces, so thin and open meshes still cast
        Program& program = GetProgram("ShadowCaster", {});
        State.UseProgram(program.Handle);
        glUniformMatrix4fv(program.LightViewProj, 1, GL_FALSE, glm::value_ptr(Light.ViewProj));
        for (const DrawItem& item : Casters) {
            GlMesh& mesh = Upload(*item.MeshData);
            // Start counts indices while GL wants a byte offset, so a sub-mesh starting at index 6
            // begins 24 bytes in.
            const SubMesh range = item.MeshData->GetSubMesh(item.SubMeshIndex);
            glUniformMatrix4fv(program.Model, 1, GL_FALSE, glm::value_ptr(item.Model));
            State.BindVertexArray(mesh.Vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.Count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(range.Start) * sizeof(std::uint32_t)));
        }
        if (Stats != nullptr) {
            Stats->SubmitSeconds += Since(submit);
            Stats->DrawCalls += static_cast<int>(Casters.size());
            Stats->ShadowCasters = static_cast<int>(Casters.size());
        }
    }

    // ---- scene
    void BindFramebuffer(RenderTexture* target) {
        // Target may build a framebuffer and leave it bound, so it runs first and the wanted one
        // is bound last. A null target means framebuffer 0, the window's.
        State.BindFramebuffer(target != nullptr ? Target(*target).Fbo : 0);
    }

    void DrawFullscreen(Program& program) {
        // The three vertices come without attributes, so the shader has to work out the corners
        // itself. A core profile still demands a bound vertex array, which is what the empty one
        // is for. Depth, blend and cull settings are up to the caller.
        State.BindVertexArray(EmptyVao);
        State.UseProgram(program.Handle);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    /// Clears the target as the camera asks; a sky is left to DrawSky.
    void Clear(Camera& camera) {
        // glClear leaves depth untouched while the depth mask is off, so the mask is switched on
        // first.
        State.SetDepthWrite(true);
        switch (camera.ClearFlags) {
        case CameraClear::SolidColour: {
            const glm::vec4 c = camera.BackgroundColour;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Colour is left alone in both cases: the sky will paint over it, and a depth-only camera
        // keeps the picture already in the target and draws on top.
        case CameraClear::Skybox:
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
        }
    }

    /// The sky's gradient at the far plane. Behind what is drawn it fills only the pixels left empty (depth
    /// still cleared), so a room that covers the view costs no sky at all.
    void DrawSky(Camera& camera, const CameraView& view, bool behindDrawn) {
        // The sky's depth equals the cleared value, so it passes only under the GL_LEQUAL test
        // that DrawScene sets. With the test off it covers the whole region, which suits a sky
        // drawn before the opaque items.
        State.SetDepthTest(behindDrawn);
        State.SetDepthWrite(false);
        State.SetBlend(false);
        State.SetCull(false);
        Program& sky = GetProgram("Skybox", {});
        State.UseProgram(sky.Handle);
        glUniformMatrix4fv(sky.InvViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(view.ViewProjection)));
        glUniform3fv(sky.CameraPos, 1, glm::value_ptr(view.Position));
        glUniform1f(sky.Ortho, camera.Orthographic ? 1.0f : 0.0f);
        glUniform4fv(sky.SkyTop, 1, glm::value_ptr(camera.SkyTopColour));
        glUniform4fv(sky.SkyHorizon, 1, glm::value_ptr(camera.SkyHorizonColour));
        DrawFullscreen(sky);
        State.SetDepthTest(true);
        State.SetDepthWrite(true);
    }

    // Draws the items in the order given and sends only what differs from earlier draws.
    // Neighbours that share a program and a material are the cheapest, as only their per-object
    // values change.
    void DrawItems(const std::vector<DrawItem>& items, const CameraView& view) {
        const float time = static_cast<float>(Time::GameTime());
        const glm::vec3 ambient = glm::vec3(RenderSettings::AmbientColour);
        const glm::vec2 texel(1.0f / static_cast<float>(Shadow.Size()));
        Program* current = nullptr;
        const Material* currentMaterial = nullptr;
        for (const DrawItem& item : items) {
            const Material& material = *item.MaterialUsed;
            Program& program = GetProgram(material.ShaderName(), Defines(material, item));
            if (program.Handle == 0) {
                continue;
            }
            // Material values are stored per program, so after a switch the current material is
            // forgotten and its values are sent again.
            if (&program != current) {
                current = &program;
                currentMaterial = nullptr;
                State.UseProgram(program.Handle);
            }
            // Camera and light values go to a program once per scene pass. DrawScene raises Pass
            // before drawing, so the initial 0 does not match the first pass. An active light
            // direction marks a shader as lit; the others skip the light values and the shadow
            // map.
            if (program.PassSent != Pass) {
                program.PassSent = Pass;
                glUniformMatrix4fv(program.ViewProj, 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
                glUniform3fv(program.CameraPos, 1, glm::value_ptr(view.Position));
                glUniform1f(program.Time, time);
                if (program.LightDir >= 0) {
                    glUniform3fv(program.LightDir, 1, glm::value_ptr(Light.Direction));
                    glUniform3fv(program.LightColour, 1, glm::value_ptr(Light.Colour));
                    glUniform3fv(program.Ambient, 1, glm::value_ptr(ambient));
                    glUniformMatrix4fv(program.LightViewProj, 1, GL_FALSE, glm::value_ptr(Light.ViewProj));
                    glUniform1f(program.ShadowStrength, Light.Strength);
                    glUniform1f(program.ShadowBias, Light.Bias);
                    glUniform2fv(program.ShadowTexel, 1, glm::value_ptr(texel));
                    State.BindTexture(SHADOW_UNIT, Shadow.Texture());
                }
            }
            // A renderer's own values would leak into the next item with the same material, so
            // such an item is applied in full and leaves no current material behind. Of three
            // plain items in a row only the first applies the material; if the middle one has a
            // property block, all three do.
            const bool perRenderer = item.Source->HasPropertyBlock() || item.Source->MainTexture() != nullptr;
            if (&material != currentMaterial || perRenderer) {
                ApplyState(material);
                ApplyProperties(program, material, item.Source, item.SubMeshIndex, nullptr);
                currentMaterial = perRenderer ? nullptr : &material;
            }
            const float shadowOn = Light.Shadows && item.Source->ReceiveShadows ? 1.0f : 0.0f;
            if (program.ShadowOn >= 0 && shadowOn != program.ShadowOnSent) {
                glUniform1f(program.ShadowOn, shadowOn);
                program.ShadowOnSent = shadowOn;
            }
            // The inverse transpose keeps normals at right angles to surfaces under uneven
            // scaling: a scale of (2, 1, 1) becomes (0.5, 1, 1).
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.Model)));
            glUniformMatrix4fv(program.Model, 1, GL_FALSE, glm::value_ptr(item.Model));
            glUniformMatrix3fv(program.NormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            if (item.Source->Colour != program.TintSent) {
                glUniform4fv(program.Tint, 1, glm::value_ptr(item.Source->Colour));
                program.TintSent = item.Source->Colour;
            }
            GlMesh& mesh = Upload(*item.MeshData);
            const SubMesh range = item.MeshData->GetSubMesh(item.SubMeshIndex);
            State.BindVertexArray(mesh.Vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.Count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(range.Start) * sizeof(std::uint32_t)));
            if (Stats != nullptr) {
                ++Stats->DrawCalls;
                Stats->Triangles += static_cast<int>(range.Count / 3);
            }
        }
        // A last item with ZWrite off would otherwise leave the depth mask off for whatever is
        // drawn next.
        State.SetDepthWrite(true);
    }

    /// Draws the camera's scene into a framebuffer region.
    void DrawScene(Camera& camera, RenderTexture* target, glm::ivec4 viewport) {
        const auto build = Clock::now();
        const CameraView view = FrameBuilder::ViewOf(camera);
        Builder.Build(camera, Opaque, Transparent);
        ++Pass;
        if (Stats != nullptr) {
            Stats->BuildSeconds += Since(build);
        }
        const auto submit = Clock::now();
        BindFramebuffer(target);
        glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
        // The viewport does not limit glClear but the scissor does, so a camera that owns part of
        // the screen leaves the rest as it was.
        glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
        State.SetScissor(true);
        State.SetDepthTest(true);
        glDepthFunc(GL_LEQUAL);
        // Our view matrices mirror X (left-handed), so outward faces wind clockwise on screen.
        glFrontFace(GL_CW);
        Clear(camera);
        // Opaque surfaces that write no depth would be painted over by a sky drawn after them.
        const bool sky = camera.ClearFlags == CameraClear::Skybox;
        // This also holds when there are no opaque items; the sky then fills the whole region
        // after the depth clear.
        const bool skyLast = sky && std::ranges::all_of(Opaque, [](const DrawItem& item) {
                                 return item.MaterialUsed->ZWrite;
                             });
        if (sky && !skyLast) {
            DrawSky(camera, view, false);
        }
        DrawItems(Opaque, view);
        if (skyLast) {
            DrawSky(camera, view, true);
        }
        // Transparent surfaces blend with what lies behind them, so the sky has to be in place by
        // now in either order.
        DrawItems(Transparent, view);
        // PackDepth and BlitTo set no scissor of their own, and glBlitFramebuffer obeys it too, so
        // leaving it on would clip them to this region.
        State.SetScissor(false);
        State.SetBlend(false);
        if (Stats != nullptr) {
            Stats->SubmitSeconds += Since(submit);
        }
    }

    /// Writes a target's depth into a texture's colour (see Camera::DepthFromColour), so shaders and
    /// ReadPixels can use it like any picture.
    void PackDepth(const GlTarget& from, RenderTexture& into) {
        BindFramebuffer(&into);
        glViewport(0, 0, into.Width(), into.Height());
        // Turning the depth test off also stops depth writes, so the depth RenderCamera has just
        // copied into this target stays intact.
        State.SetDepthTest(false);
        State.SetCull(false);
        State.SetBlend(false);
        Program& program = GetProgram("DepthPack", {});
        if (program.Handle == 0) {
            return;
        }
        State.UseProgram(program.Handle);
        State.BindTexture(0, from.Depth);
        glUniform1i(glGetUniformLocation(program.Handle, "u_Depth"), 0);
        DrawFullscreen(program);
        State.SetDepthTest(true);
    }

    void BlitTo(const Texture& source, RenderTexture* destination, glm::ivec4 viewport,
                const Material* material, int pass) {
        // Fills the viewport with the source drawn through the material, or through a plain copy
        // when that is null. The source must not be the destination itself, because GL leaves the
        // result undefined when a texture is read while it is drawn into.
        BindFramebuffer(destination);
        glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
        State.SetDepthTest(false);
        State.SetCull(false);
        State.SetBlend(false);
        State.SetDepthWrite(false);
        static const Material copy("Blit");
        const Material& use = material != nullptr ? *material : copy;
        Program& program = GetProgram(use.ShaderName(), Defines(use));
        if (program.Handle == 0) {
            return;
        }
        State.UseProgram(program.Handle);
        if (program.Pass >= 0) {
            glUniform1i(program.Pass, pass);
        }
        // There is no renderer here, so the source takes the place of _MainTex and the other
        // properties come from the material or the shader's defaults.
        ApplyProperties(program, use, nullptr, 0, &source);
        DrawFullscreen(program);
        State.SetDepthWrite(true);
        State.SetDepthTest(true);
    }
};

// Opens the window and its GL context; the GL calls below work only after that. When opening fails
// Ok stays false, and the drawing and reading calls return without touching GL. The implementation
// keeps a pointer to _stats, which RenderFrame resets in place.
GlRenderSystem::GlRenderSystem(const WindowSettings& settings) : _impl(std::make_unique<Impl>()) {
    _impl->Stats = &_stats;
    _impl->Win = Window::Open(settings, _impl->Error);
    if (!_impl->Win) {
        Log::Error(_impl->Error);
        return;
    }
    _impl->Gles = _impl->Win->IsGles();
    glGenVertexArrays(1, &_impl->EmptyVao);
    // Timer queries are core from GL 3.3; GLES has them only as an extension, left unused.
    _impl->Timers = !_impl->Gles && epoxy_gl_version() >= 33;
    if (_impl->Timers) {
        glGenQueries(2, _impl->TimerQueries);
    }
    Log::Info(std::string("GL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GlRenderSystem::~GlRenderSystem() {
    if (_impl->Win) {
        // The context goes with the window; GPU objects go with the context.
        _impl->Programs.clear();
        _impl->Win.reset();
    }
}

bool GlRenderSystem::Ok() const {
    return _impl->Win != nullptr;
}
const std::string& GlRenderSystem::Error() const {
    return _impl->Error;
}
Window* GlRenderSystem::GetWindow() const {
    return _impl->Win.get();
}

// Sets the upper limit that PrepareLight hands to the size choice. The minimum of 256 is the same
// as the one applied there.
void GlRenderSystem::SetShadowResolution(int size) {
    _impl->ShadowLimit = std::max(256, size);
}

void GlRenderSystem::SetAdaptiveQuality(bool adaptive) {
    _impl->AdaptiveQuality = adaptive;
}

void GlRenderSystem::SetQualityLevel(int level) {
    _impl->Quality.SetLevel(level);
}

int GlRenderSystem::QualityLevel() const {
    return _impl->Quality.Level();
}

void GlRenderSystem::RenderFrame() {
    if (!Ok()) {
        return;
    }
    _stats = {};
    _impl->FrameStart = Clock::now();
    _impl->State.Forget(); // the overlay drew since our last frame
    _impl->Win->Refresh();
    _impl->FreeDestroyed();
    std::vector<Camera*> cameras = Camera::AllCameras();
    // A lower Depth is drawn first, so higher ones land on top. The sort is stable, so cameras of
    // equal depth keep the order they were listed in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth < b->Depth; });
    if (cameras.empty()) {
        // Untimed: some drivers answer a timer query around nothing but a clear with nonsense.
        _impl->State.BindFramebuffer(0);
        glViewport(0, 0, Screen::Width(), Screen::Height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    _impl->BeginGpuTimer();
    // This is the time of an earlier frame, or empty until a result has been read.
    _stats.GpuSeconds = _impl->LastGpuSeconds;
    // Ends the query however the scope is left, an exception included. GL allows one active
    // elapsed-time query at a time, so one left open would spoil the next frame's.
    struct TimerEnd {
        Impl& Owner;
        ~TimerEnd() { Owner.EndGpuTimer(); }
    } timerEnd{*_impl};
    for (Camera* camera : cameras) {
        RenderCamera(*camera);
    }
}

void GlRenderSystem::RenderCamera(Camera& camera) {
    if (!Ok()) {
        return;
    }
    Impl& impl = *_impl;
    impl.State.Forget(); // callers may have drawn with GL since
    ++_stats.Cameras;
    impl.PrepareLight(Camera::Main() != nullptr ? Camera::Main() : &camera);

    std::vector<PostEffect*> effects;
    for (PostEffect* effect : camera.GetGameObject().GetComponents<PostEffect>()) {
        if (effect->IsActiveAndEnabled()) {
            effects.push_back(effect);
        }
    }
    std::stable_sort(effects.begin(), effects.end(),
                     [](PostEffect* a, PostEffect* b) { return a->Order < b->Order; });
    RenderTexture* target = camera.TargetTexture.get();
    const glm::ivec4 rect = camera.PixelRect();
    // A lower quality draws the screen's picture smaller and scales it up; render textures and depth
    // readers keep their pixels.
    const float scale = target == nullptr && !camera.RenderDepthTexture ? impl.Quality.RenderScale() : 1.0f;
    if (effects.empty() && !camera.RenderDepthTexture && scale == 1.0f) {
        impl.DrawScene(camera, target, rect);
        return;
    }
    // Draw off screen, run the effects, then copy the result into the camera's region of its target.
    const glm::ivec2 size =
        glm::max(glm::ivec2(glm::round(glm::vec2(rect.z, rect.w) * scale)), glm::ivec2(1));
    // At a scale of 0.75 a region of 1920 by 1080 is drawn at 1440 by 810, and a side is kept to
    // at least 1 pixel. The 24 depth bits match the depth copy below, since GL copies depth only
    // between equal formats.
    auto source = RenderTexture::GetTemporary(size.x, size.y, 24);
    impl.DrawScene(camera, source.get(), {0, 0, size.x, size.y});
    if (camera.RenderDepthTexture) {
        // Each camera has its own copy, kept between frames and made again only when the size of
        // its region changes.
        auto& copy = impl.DepthCopies[&camera];
        if (!copy || copy->Width() != rect.z || copy->Height() != rect.w) {
            copy = std::make_shared<RenderTexture>(rect.z, rect.w, 24);
        }
        GlTarget& from = impl.Target(*source);
        GlTarget& to = impl.Target(*copy);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.Fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.Fbo);
        // The scale is 1 whenever a depth texture is asked for, so the copy is pixel for pixel. GL
        // accepts only GL_NEAREST for depth.
        glBlitFramebuffer(0, 0, rect.z, rect.w, 0, 0, rect.z, rect.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        impl.State.Forget();
        impl.PackDepth(from, *copy);
        camera.SetDepthTexture(copy);
    }
    for (PostEffect* effect : effects) {
        // Each effect reads the previous picture and writes a new one, so with two effects the
        // scene goes into A and A into B. What an effect leaves in its destination becomes the
        // next input, so it has to fill it. The old source goes back to the pool each time, so the
        // chain holds at most two pictures at once.
        auto destination = RenderTexture::GetTemporary(size.x, size.y, 0);
        effect->OnRenderImage(*source, *destination);
        RenderTexture::ReleaseTemporary(source);
        source = destination;
    }
    // Also stretches a picture drawn at a lower scale back to the full region.
    impl.BlitTo(*source, target, rect, nullptr, 0);
    RenderTexture::ReleaseTemporary(source);
}

void GlRenderSystem::Present() {
    if (!Ok()) {
        return;
    }
    _impl->Win->Swap();
    // A verbose run prints what the frames cost every couple of seconds.
    const auto now = Clock::now();
    const double process = ProcessCpuSeconds();
    // The first frame has no earlier present to measure from and only records its times. After
    // that seconds runs from swap to swap, while the quality check also gets the time since
    // RenderFrame began.
    if (_impl->LastPresent) {
        const double seconds = std::chrono::duration<double>(now - *_impl->LastPresent).count();
        // The second operand runs only while adaptive quality is on, so frames shown with it off
        // do not reach Quality.Add.
        if (_impl->AdaptiveQuality &&
            _impl->Quality.Add(seconds, std::chrono::duration<double>(now - _impl->FrameStart).count())) {
            Log::Info("render: quality level " + std::to_string(_impl->Quality.Level()));
        }
        if (auto line = _impl->Meter.Add(seconds, process - _impl->LastProcessSeconds, _stats,
                                         _impl->Quality.Level(), _impl->AdaptiveQuality)) {
            Log::Info(*line);
        }
    }
    _impl->LastPresent = now;
    _impl->LastProcessSeconds = process;
}

void GlRenderSystem::Blit(const Texture& source, RenderTexture& destination, const Material* material,
                          int pass) {
    // The caller may have changed GL bindings, so the cache is dropped before anything relies on
    // it. The picture covers the whole destination.
    if (Ok()) {
        _impl->State.Forget();
        _impl->BlitTo(source, &destination, {0, 0, destination.Width(), destination.Height()}, material,
                      pass);
    }
}

// Reads a render texture, or the window's back buffer when target is null, as RGBA bytes with the
// bottom row first. GL does not keep the back buffer's contents after a swap, so the window has to
// be read before Present.
std::optional<Image> GlRenderSystem::ReadPixels(RenderTexture* target) {
    if (!Ok()) {
        return std::nullopt;
    }
    Image image;
    if (target != nullptr) {
        GlTarget& t = _impl->Target(*target);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.Fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        image.Width = t.Width;
        image.Height = t.Height;
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        image.Width = Screen::Width();
        image.Height = Screen::Height();
    }
    // The sides are widened before they are multiplied, so a large picture does not overflow int.
    // A picture of 320 by 200 takes 256,000 bytes.
    image.Pixels.resize(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.Width, image.Height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _impl->State.Forget();
    return image;
}

unsigned GlRenderSystem::ColourBufferHandle(const RenderTexture& texture) {
    if (!Ok()) {
        return 0;
    }
    // Making the target on first use binds its framebuffer; whoever asks is drawing into the one bound now.
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const GLuint colour = _impl->Target(const_cast<RenderTexture&>(texture)).Colour;
    // This bind goes past the state cache, which may have recorded the new target's framebuffer,
    // so the cache is dropped right after.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    _impl->State.Forget();
    return colour;
}

} // namespace Platform
