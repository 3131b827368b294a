/*
 * Keeps the GLSL text of the renderer as string pieces and hands out a vertex and fragment pair
 * for a shader name. The bodies carry no #version line: Header builds the opening lines and the
 * variant defines, and that text has to come before the body of both stages. Mesh shaders share
 * one vertex stage, while the screen passes make their own triangle and read no vertex data.
 * Variants come from #ifdef blocks, so one body serves several programs, and the defines chosen
 * for it decide which uniforms and texture reads remain.
 */
#include "platform/render/gl/GlShaders.h"

namespace Platform::GlShaders {

namespace {

// Meshes: world position, normal, uv, colour and the light-space position for shadows.
constexpr std::string_view MESH_VERTEX = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Colour;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform mat3 u_NormalMatrix;
uniform mat4 u_LightViewProj;
uniform float u_Time;
#ifdef WATER
uniform float _WaveHeight;
uniform float _WaveLength;
uniform float _WaveSpeed;
uniform float _WaveMask;
#endif
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_Uv;
out vec4 v_Colour;
out vec4 v_LightPos;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    vec3 normal = u_NormalMatrix * a_Normal;
#ifdef WATER
    float k = 6.2831853 / max(_WaveLength, 0.01);
    float phase = k * (world.x + 0.6 * world.z) + u_Time * _WaveSpeed * 3.0;
    // A mask of 1 bends only the edge whose v is 1 (the top of a front face).
    float height = _WaveHeight * mix(1.0, a_Uv.y, clamp(_WaveMask, 0.0, 1.0));
    world.y += height * (sin(phase) + 0.35 * sin(phase * 2.3 + 1.7));
    float slope = height * k * (cos(phase) + 0.8 * cos(phase * 2.3 + 1.7));
    normal = vec3(-slope, 1.0, -0.6 * slope);
#endif
    v_WorldPos = world.xyz;
    v_Normal = normal;
    v_Uv = a_Uv;
    v_Colour = a_Colour;
    v_LightPos = u_LightViewProj * world;
    gl_Position = u_ViewProj * world;
}
)";

// Shared front part of the lit and water fragments: inputs, light uniforms and helpers, but no
// main, so a body must be joined after it. The shadow lookup maps light clip space from -1..1 to
// 0..1 and treats a point on or outside the map's border, or at or past its far end, as lit. The
// bias is taken off the depth before the compare so that a surface does not shadow itself. The
// soft variant averages the centre and four diagonal taps, hence the 0.2: two lit taps of five
// give 0.4.
constexpr std::string_view LIGHTING = R"(
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_Uv;
in vec4 v_Colour;
in vec4 v_LightPos;
uniform vec4 u_Tint;
uniform vec3 u_LightDir;
uniform vec3 u_LightColour;
uniform vec3 u_Ambient;
uniform vec3 u_CameraPos;
uniform highp sampler2DShadow u_ShadowMap;
uniform float u_ShadowOn;
uniform float u_ShadowStrength;
uniform float u_ShadowBias;
uniform vec2 u_ShadowTexel;
layout(location = 0) out vec4 o_Colour;

// 1 lit, 0 in shadow; with SOFT_SHADOWS five filtered taps soften the edge.
// Surfaces that take no shadow are built without SHADOWS and skip the taps.
float ShadowVisibility() {
#ifndef SHADOWS
    return 1.0;
#else
    if (u_ShadowOn < 0.5) {
        return 1.0;
    }
    vec3 p = v_LightPos.xyz / v_LightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    float z = p.z - u_ShadowBias;
    float s = texture(u_ShadowMap, vec3(p.xy, z));
#ifdef SOFT_SHADOWS
    {
        vec2 o = u_ShadowTexel * 1.5;
        s += texture(u_ShadowMap, vec3(p.xy + vec2(o.x, o.y), z));
        s += texture(u_ShadowMap, vec3(p.xy + vec2(-o.x, o.y), z));
        s += texture(u_ShadowMap, vec3(p.xy + vec2(o.x, -o.y), z));
        s += texture(u_ShadowMap, vec3(p.xy + vec2(-o.x, -o.y), z));
        s *= 0.2;
    }
#endif
    return s;
#endif
}

// The plain white texture (built without MAIN_TEX) changes nothing, so it is not sampled.
vec4 MainTexel(sampler2D tex, vec2 uv) {
#ifdef MAIN_TEX
    return texture(tex, uv);
#else
    return vec4(1.0);
#endif
}
)";

// Red and green are aimed at texel centres, so with linear filtering full red stays inside its own
// slice instead of mixing with the next one. Blue falls between slices and is blended by hand.
// With size 16 the table is 256 × 16 texels; blue 0.5 gives b = 7.5, so slices 7 and 8 are mixed
// half and half. Blue 1.0 gives slice 15 twice, because b1 is held at the last slice. The input is
// clamped first, so brighter colours lose their excess here.
constexpr std::string_view LUT = R"(
// The table is size slices of size × size side by side: x = blue slice * size + red, y = green.
vec3 ApplyLut(sampler2D lut, vec3 c) {
    float size = float(textureSize(lut, 0).y);
    c = clamp(c, 0.0, 1.0);
    float b = c.b * (size - 1.0);
    float b0 = floor(b);
    float b1 = min(b0 + 1.0, size - 1.0);
    vec2 uv = vec2((c.r * (size - 1.0) + 0.5) / (size * size), (c.g * (size - 1.0) + 0.5) / size);
    vec3 s0 = texture(lut, uv + vec2(b0 / size, 0.0)).rgb;
    vec3 s1 = texture(lut, uv + vec2(b1 / size, 0.0)).rgb;
    return mix(s0, s1, b - b0);
}
)";

// Needs LIGHTING and LUT ahead of it. u_LightDir is the way the light travels, so it is negated to
// point at the light, and back faces flip their normal to be lit from the side seen. The ramp
// reaches full light at a cosine of 0.45 and is half way at 0.225. A shadow strength of 0.6 leaves
// 0.4 of the light in full shadow. A mid colour with zero alpha counts as unset and falls back to
// 55% of the main colour. The lower limits on the exponents avoid pow(0, 0), which GLSL leaves
// undefined.
constexpr std::string_view LIT_FRAGMENT = R"(
uniform vec4 _ColorMain;
uniform vec4 _MidColor;
uniform vec4 _SpecColor;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform float _Glossiness;
uniform sampler2D _MainTex;
uniform sampler2D _LutTex;
void main() {
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 l = -normalize(u_LightDir);
    vec3 v = normalize(u_CameraPos - v_WorldPos);
    float ndl = max(dot(n, l), 0.0);
    float lit = smoothstep(0.0, 0.45, ndl) * mix(1.0, ShadowVisibility(), u_ShadowStrength);
    vec4 albedo = MainTexel(_MainTex, v_Uv) * v_Colour * u_Tint;
    // A cartoon ramp between a shade tone and the lit tone.
    vec3 mid = _MidColor.a > 0.0 ? _MidColor.rgb : _ColorMain.rgb * 0.55;
    vec3 shade = mid * u_Ambient * 1.8;
    vec3 bright = _ColorMain.rgb * (u_LightColour + u_Ambient * 0.3);
    vec3 colour = mix(shade, bright, lit) * albedo.rgb;
    colour += pow(max(dot(n, normalize(l + v)), 0.0), max(_Glossiness, 1.0)) * _SpecColor.rgb * lit;
    colour += pow(1.0 - max(dot(n, v), 0.0), max(_RimPower, 0.1)) * _RimColor.rgb * _RimColor.a;
#ifdef USE_LUT
    colour = ApplyLut(_LutTex, colour);
#endif
    o_Colour = vec4(colour, _ColorMain.a * albedo.a);
}
)";

constexpr std::string_view WATER_FRAGMENT = R"(
uniform vec4 _Color;
uniform vec4 _DeepColor;
uniform sampler2D _MainTex;
uniform float _WaveMask;
uniform vec4 _FoamColor;
uniform float _Refraction;
uniform float u_Time;
// Bright moving bands where light bends through the water; what the refracting materials add.
float Caustics(vec2 p, float t) {
    float a = sin(p.x * 3.1 + t * 1.3) + sin(p.y * 2.7 - t * 1.1) + sin((p.x + p.y) * 2.2 + t * 0.7);
    return pow(clamp(1.0 - abs(a) * 0.6, 0.0, 1.0), 4.0);
}
void main() {
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 l = -normalize(u_LightDir);
    vec3 v = normalize(u_CameraPos - v_WorldPos);
    float facing = clamp(dot(n, v), 0.0, 1.0);
    // Front faces darken with depth (v runs 0 at the bottom to 1 at the surface).
    float depth = _WaveMask > 0.5 ? 1.0 - v_Uv.y : facing;
    vec4 base = mix(_Color, _DeepColor, depth) * MainTexel(_MainTex, v_Uv) * u_Tint;
    float ndl = max(dot(n, l), 0.0) * ShadowVisibility();
    vec3 colour = base.rgb * (u_Ambient + u_LightColour * (0.35 + 0.65 * ndl));
    colour += pow(max(dot(n, normalize(l + v)), 0.0), 48.0) * u_LightColour * 0.6;
    float alpha = base.a;
#ifdef REFRACTION
    vec2 p = _WaveMask > 0.5 ? v_WorldPos.xy : v_WorldPos.xz;
    colour += Caustics(p, u_Time) * _Refraction * (0.35 + 0.4 * (1.0 - depth)) * u_LightColour;
    colour += pow(1.0 - facing, 3.0) * 0.35 * u_LightColour; // the sky caught at grazing angles
    alpha *= mix(1.0, 0.8, _Refraction);
#endif
    // A foam line along the surface edge of a front face.
    float foam = _WaveMask > 0.5 ? smoothstep(0.9, 1.0, v_Uv.y) * _FoamColor.a : 0.0;
    colour = mix(colour, _FoamColor.rgb, foam);
    o_Colour = vec4(colour, max(alpha, foam));
}
)";

// The texture is sampled in every variant, so one must be bound even for plain colour; white
// leaves the other factors unchanged. ALPHA_CLIP drops pixels that are almost invisible, which
// also keeps them from writing depth.
constexpr std::string_view UNLIT_FRAGMENT = R"(
in vec2 v_Uv;
in vec4 v_Colour;
uniform vec4 u_Tint;
uniform vec4 _Color;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 o_Colour;
void main() {
    o_Colour = texture(_MainTex, v_Uv) * _Color * v_Colour * u_Tint;
#ifdef ALPHA_CLIP
    if (o_Colour.a < 0.01) {
        discard;
    }
#endif
}
)";

// The choice between texture and dot is a uniform, not a define, so one program serves both. The
// dot is solid up to 0.6 of the radius, half clear at 0.8 and gone at 1.0, which leaves the
// corners of the quad empty.
constexpr std::string_view PARTICLE_FRAGMENT = R"(
in vec2 v_Uv;
in vec4 v_Colour;
uniform vec4 u_Tint;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float u_HasMainTex;
layout(location = 0) out vec4 o_Colour;
void main() {
    vec4 shape;
    if (u_HasMainTex > 0.5) {
        shape = texture(_MainTex, v_Uv);
    } else {
        // A soft round dot when no texture is given.
        float d = length(v_Uv * 2.0 - 1.0);
        shape = vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.6, 1.0, d));
    }
    o_Colour = shape * _Color * v_Colour * u_Tint;
    if (o_Colour.a < 0.004) {
        discard;
    }
}
)";

// Vertex ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), hence clip corners (-1,-1), (3,-1) and
// (-1,3). That single triangle covers the whole screen with no diagonal seam, and v_Uv runs 0 to 1
// over the visible part. It has to be drawn as three vertices starting at 0.
constexpr std::string_view FULLSCREEN_VERTEX = R"(
out vec2 v_Uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view BLIT_FRAGMENT = R"(
in vec2 v_Uv;
uniform sampler2D _MainTex;
layout(location = 0) out vec4 o_Colour;
void main() {
    o_Colour = texture(_MainTex, v_Uv);
}
)";

// Calls ApplyLut, so LUT must be joined in front. A contribution of 0 keeps the source colour and
// 1 takes the table's; alpha passes through untouched.
constexpr std::string_view GRADING_FRAGMENT = R"(
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform sampler2D _LutTex;
uniform float _Contribution;
layout(location = 0) out vec4 o_Colour;
void main() {
    vec4 c = texture(_MainTex, v_Uv);
    o_Colour = vec4(mix(c.rgb, ApplyLut(_LutTex, c.rgb), clamp(_Contribution, 0.0, 1.0)), c.a);
}
)";

// Pass 0 copies; odd passes blur along x, even passes along y; the kernel grows with the pass pair.
constexpr std::string_view BLUR_FRAGMENT = R"(
in vec2 v_Uv;
uniform sampler2D _MainTex;
uniform float _Radius;
uniform int u_Pass;
layout(location = 0) out vec4 o_Colour;
vec3 ToLinear(vec3 c) {
#ifdef GAMMA_CORRECTION
    return c * c;
#else
    return c;
#endif
}
vec3 ToGamma(vec3 c) {
#ifdef GAMMA_CORRECTION
    return sqrt(max(c, 0.0));
#else
    return c;
#endif
}
void main() {
    if (u_Pass == 0) {
        o_Colour = texture(_MainTex, v_Uv);
        return;
    }
    int taps = 2 + ((u_Pass - 1) / 2) * 2;
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec2 step = (u_Pass % 2 == 1 ? vec2(texel.x, 0.0) : vec2(0.0, texel.y)) * max(_Radius, 0.0);
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = -taps; i <= taps; ++i) {
        float x = float(i) / float(taps);
        float w = exp(-2.0 * x * x);
        vec4 s = texture(_MainTex, v_Uv + step * float(i));
        sum += vec4(ToLinear(s.rgb), s.a) * w;
        weights += w;
    }
    sum /= weights;
    o_Colour = vec4(ToGamma(sum.rgb), sum.a);
}
)";

// Depth in 0..1 spread over three 8-bit channels: r + g / 255 + b / 65025.
constexpr std::string_view DEPTH_PACK_FRAGMENT = R"(
in vec2 v_Uv;
uniform highp sampler2D u_Depth;
layout(location = 0) out vec4 o_Colour;
void main() {
    float d = texture(u_Depth, v_Uv).r;
    vec3 enc = fract(vec3(1.0, 255.0, 65025.0) * d);
    enc.xy -= enc.yz / 255.0;
    o_Colour = vec4(d >= 1.0 ? vec3(1.0, 0.0, 0.0) : enc, 1.0);
}
)";

// The far plane's points are an affine function of the screen position, so the ray to them interpolates
// exactly and each pixel only normalises it.
constexpr std::string_view SKYBOX_VERTEX = R"(
uniform mat4 u_InvViewProj;
uniform vec3 u_CameraPos;
out vec2 v_Uv;
out vec3 v_Ray;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    vec4 far = u_InvViewProj * vec4(p * 2.0 - 1.0, 1.0, 1.0);
    v_Ray = far.xyz / far.w - u_CameraPos;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0); // on the far plane, behind everything drawn
}
)";

// The gradient follows the height of the view ray: at or below the horizon it is the plain horizon
// colour, at 0.4 the even mix, from 0.8 the top colour. Orthographic rays are all parallel and
// would give one flat colour, so that case uses the screen height instead.
constexpr std::string_view SKYBOX_FRAGMENT = R"(
in vec2 v_Uv;
in vec3 v_Ray;
uniform float u_Ortho;
uniform vec4 u_SkyTop;
uniform vec4 u_SkyHorizon;
layout(location = 0) out vec4 o_Colour;
void main() {
    float t = u_Ortho > 0.5 ? v_Uv.y : normalize(v_Ray).y;
    o_Colour = mix(u_SkyHorizon, u_SkyTop, smoothstep(0.0, 0.8, t));
}
)";

// Uses the same u_LightViewProj as the mesh vertex stage, which is what makes the stored depths
// comparable with v_LightPos.
constexpr std::string_view SHADOW_VERTEX = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_LightViewProj;
void main() {
    gl_Position = u_LightViewProj * u_Model * vec4(a_Position, 1.0);
}
)";

// The colour is a constant filler; the shadow test works on the depth that rasterising leaves
// behind.
constexpr std::string_view SHADOW_FRAGMENT = R"(
layout(location = 0) out vec4 o_Colour;
void main() {
    o_Colour = vec4(1.0);
}
)";

// Order matters, since GLSL needs a function declared before its use: helpers first, main last. No
// separator is added because each piece begins and ends with a line break.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) {
        out += part;
    }
    return out;
}

} // namespace

// Names are matched exactly, including case. All three joined texts are built on the first call,
// whichever shader is asked for, and being static they live until the program ends, so views into
// them stay valid.
Source Find(std::string_view shader) {
    static const std::string lit = Joined({LIGHTING, LUT, LIT_FRAGMENT});
    static const std::string water = Joined({LIGHTING, WATER_FRAGMENT});
    static const std::string grading = Joined({LUT, GRADING_FRAGMENT});
    if (shader == "Lit") {
        return {MESH_VERTEX, lit};
    }
    // Leaves LUT out because the water body never calls ApplyLut. The waves appear only if the
    // defines include WATER; otherwise the vertex stage keeps the mesh flat.
    if (shader == "Water") {
        return {MESH_VERTEX, water};
    }
    // These names get identical text, so any difference between them has to come from the defines
    // or the state set when drawing.
    if (shader == "Unlit" || shader == "Sprite" || shader == "UI") {
        return {MESH_VERTEX, UNLIT_FRAGMENT};
    }
    if (shader == "Particle") {
        return {MESH_VERTEX, PARTICLE_FRAGMENT};
    }
    if (shader == "ColourGrading") {
        return {FULLSCREEN_VERTEX, grading};
    }
    if (shader == "Blur") {
        return {FULLSCREEN_VERTEX, BLUR_FRAGMENT};
    }
    if (shader == "Skybox") {
        return {SKYBOX_VERTEX, SKYBOX_FRAGMENT};
    }
    if (shader == "DepthPack") {
        return {FULLSCREEN_VERTEX, DEPTH_PACK_FRAGMENT};
    }
    if (shader == "ShadowCaster") {
        return {SHADOW_VERTEX, SHADOW_FRAGMENT};
    }
    // An unknown name is not reported as an error: it ends up here and gets the plain copy.
    return {FULLSCREEN_VERTEX, BLIT_FRAGMENT};
}

std::string Header(bool gles, std::string_view defines) {
    // GLES has no default precision for floats in fragment shaders or for shadow samplers, so the
    // shaders would not compile without these lines. Setting highp also makes uniforms used by
    // both stages, such as u_Time, agree in precision, which GLES demands at link time.
    std::string header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                "precision highp sampler2D;\nprecision highp sampler2DShadow;\n"
                              : "#version 330 core\n";
    // The defines follow #version because GLSL allows only comments and white space before it.
    // Several defines need line breaks between them; the last may go without, as each body starts
    // with one.
    header += defines;
    return header;
}

} // namespace Platform::GlShaders
