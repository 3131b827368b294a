/*
 * Holds three process-wide tables, each built on first use: property names with their ids, the
 * built-in shader catalogue, and the enabled global keywords. Building the catalogue registers its
 * property names as it goes, so ids come from the same table that later callers of PropertyToID
 * use. Materials and renderers can then compare small integers instead of strings. Keyword changes
 * raise a version number, which lets a cached choice be checked with one comparison.
 */
#include "platform/render/Shader.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <unordered_map>

namespace Platform {

namespace {

// The two members mirror each other: Ids[Names[i]] == i. Entries are added to both together and
// are not removed, which keeps an id valid for the whole run.
struct PropertyNames {
    std::unordered_map<std::string, int> Ids;
    std::vector<std::string> Names;
};
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// The name is copied rather than moved into the first member, because the initialisers run left to
// right and PropertyToID still needs it.
ShaderProperty Colour(std::string name, glm::vec4 value) {
    return {name, Shader::PropertyToID(name), PropertyType::Colour, value};
}
ShaderProperty Float(std::string name, float value) {
    return {name, Shader::PropertyToID(name), PropertyType::Float, value};
}
ShaderProperty Tex(std::string name, std::shared_ptr<Texture> value) {
    return {name, Shader::PropertyToID(name), PropertyType::Texture, std::move(value)};
}

// Entries are filled by position, in ShaderInfo's order: name, properties, keywords, pass count,
// blend, queue, lit. This runs while All() initialises its static, so it must not call All() or
// Shader::Find. The default textures named here stay alive as long as the catalogue does.
std::vector<ShaderInfo> BuildCatalogue() {
    const glm::vec4 white(1.0f);
    std::vector<ShaderInfo> shaders;
    // _MidColor's alpha 0 means "derive the shaded tone from _ColorMain".
    shaders.push_back({"Lit",
                       {Colour("_ColorMain", white), Colour("_MidColor", {0, 0, 0, 0}),
                        Colour("_SpecColor", {0.25f, 0.25f, 0.25f, 1}), Tex("_MainTex", Texture::White()),
                        Colour("_RimColor", {1, 1, 1, 0.35f}), Float("_RimPower", 3.0f),
                        Float("_Glossiness", 24.0f), Tex("_LutTex", Texture::NeutralLut())},
                       {"USE_LUT"},
                       1,
                       BlendMode::Opaque,
                       QUEUE_GEOMETRY,
                       true});
    shaders.push_back({"Unlit",
                       {Colour("_Color", white), Tex("_MainTex", Texture::White())},
                       {},
                       1,
                       BlendMode::Opaque,
                       QUEUE_GEOMETRY,
                       false});
    shaders.push_back({"Sprite",
                       {Colour("_Color", white), Tex("_MainTex", Texture::White())},
                       {},
                       1,
                       BlendMode::Alpha,
                       QUEUE_TRANSPARENT,
                       false});
    // Unlike the other shaders, Particle has a null default for _MainTex, so code that reads this
    // default must cope with null.
    shaders.push_back({"Particle",
                       {Colour("_Color", white), Tex("_MainTex", nullptr)},
                       {},
                       1,
                       BlendMode::Alpha,
                       QUEUE_TRANSPARENT,
                       false});
    // Water blends and sits in the transparent queue, yet is marked lit, so neither the queue nor
    // the blend mode can stand in for the Lit flag.
    shaders.push_back(
        {"Water",
         {Colour("_Color", {0.35f, 0.7f, 0.95f, 0.75f}), Colour("_DeepColor", {0.1f, 0.35f, 0.7f, 0.9f}),
          Float("_WaveHeight", 0.08f), Float("_WaveLength", 1.5f), Float("_WaveSpeed", 1.0f),
          Tex("_MainTex", Texture::White()), Float("_WaveMask", 0.0f), Colour("_FoamColor", {1, 1, 1, 0.6f}),
          Float("_Refraction", 0.6f)},
         {"REFRACTION"},
         1,
         BlendMode::Alpha,
         QUEUE_TRANSPARENT,
         true});
    shaders.push_back({"UI",
                       {Colour("_Color", white), Tex("_MainTex", Texture::White())},
                       {},
                       1,
                       BlendMode::Alpha,
                       QUEUE_OVERLAY,
                       false});
    shaders.push_back(
        {"Blit", {Tex("_MainTex", Texture::White())}, {}, 1, BlendMode::Opaque, QUEUE_OVERLAY, false});
    shaders.push_back({"ColourGrading",
                       {Tex("_MainTex", Texture::White()), Tex("_LutTex", Texture::NeutralLut()),
                        Float("_Contribution", 1.0f)},
                       {},
                       1,
                       BlendMode::Opaque,
                       QUEUE_OVERLAY,
                       false});
    // Pass 0 copies; passes 1-2, 3-4, 5-6 blur horizontally then vertically with a small, medium, big kernel.
    shaders.push_back({"Blur",
                       {Tex("_MainTex", Texture::White()), Float("_Radius", 1.0f)},
                       {"GAMMA_CORRECTION"},
                       7,
                       BlendMode::Opaque,
                       QUEUE_OVERLAY,
                       false});
    return shaders;
}

struct GlobalKeywordState {
    std::vector<std::string> Enabled;
    // Starts at 1 and only grows, so a cache whose remembered version starts at 0 is refreshed on
    // its first check.
    std::uint64_t Version = 1;
};
GlobalKeywordState& Keywords() {
    static GlobalKeywordState state;
    return state;
}

} // namespace

// A linear search, which suits the handful of properties a shader has. The pointer goes into
// Properties, so it lasts only while that vector is unchanged; for catalogue entries that is the
// whole run.
const ShaderProperty* ShaderInfo::Find(int id) const {
    auto it = std::find_if(Properties.begin(), Properties.end(),
                           [id](const ShaderProperty& p) { return p.Id == id; });
    return it == Properties.end() ? nullptr : &*it;
}

// Ids count up from 0 in the order names are first asked for: the first new name gets 0, the next
// 1, and a repeat gets its old id. The order can differ between runs, so save names, not ids.
int Shader::PropertyToID(std::string_view name) {
    PropertyNames& names = Names();
    auto it = names.Ids.find(std::string(name));
    if (it != names.Ids.end()) {
        return it->second;
    }
    // Taken before the push, so the id equals the index the name is about to get.
    const int id = static_cast<int>(names.Names.size());
    names.Names.emplace_back(name);
    names.Ids.emplace(std::string(name), id);
    return id;
}

// An unknown or negative id gives an empty string instead of failing. A reference to a real name
// can be invalidated when PropertyToID adds another name, so copy it if it must last.
const std::string& Shader::IdToName(int id) {
    static const std::string none;
    const auto& list = Names().Names;
    return id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)] : none;
}

const std::vector<ShaderInfo>& Shader::All() {
    static const std::vector<ShaderInfo> catalogue = BuildCatalogue();
    return catalogue;
}

// Names must match exactly, including case. The catalogue is constant once built, so a returned
// pointer can be kept.
const ShaderInfo* Shader::Find(std::string_view name) {
    for (const ShaderInfo& info : All()) {
        if (info.Name == name) {
            return &info;
        }
    }
    return nullptr;
}

// Only a real change raises the version: enabling a keyword twice takes it from 1 to 2 and leaves
// it there, so renderers don't redo their variant choice for nothing.
void Shader::EnableKeyword(std::string_view keyword) {
    auto& state = Keywords();
    if (std::find(state.Enabled.begin(), state.Enabled.end(), keyword) == state.Enabled.end()) {
        state.Enabled.emplace_back(keyword);
        ++state.Version;
    }
}

void Shader::DisableKeyword(std::string_view keyword) {
    auto& state = Keywords();
    // std::erase returns how many entries it removed, so disabling a keyword that was not enabled
    // leaves the version alone.
    if (std::erase(state.Enabled, std::string(keyword)) > 0) {
        ++state.Version;
    }
}

bool Shader::IsKeywordEnabled(std::string_view keyword) {
    const auto& enabled = Keywords().Enabled;
    return std::find(enabled.begin(), enabled.end(), keyword) != enabled.end();
}

const std::vector<std::string>& Shader::GlobalKeywords() {
    return Keywords().Enabled;
}
std::uint64_t Shader::KeywordVersion() {
    return Keywords().Version;
}

} // namespace Platform
