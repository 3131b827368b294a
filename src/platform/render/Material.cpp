/*
 * Builds materials from JSON, caches them by file path, and answers property lookups with the
 * shader's defaults as fallback. Load finds the file, returns the cached material if there is one,
 * and otherwise hands the JSON to FromJson. That starts from the state SetShader takes from the
 * shader and lets the data override it key by key. Property values are stored under the ids from
 * Shader::PropertyToID, and the getters use the same ids to find declared defaults.
 */
#include "platform/render/Material.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Colour.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <map>

namespace Platform {

namespace {

using json = nlohmann::json;

// The cache shares ownership, so a loaded material lives at least until ClearCache. Callers that
// load the same path get the same object, and a change made through one is seen by the others; use
// Clone for a separate one.
std::map<std::string, std::shared_ptr<Material>>& LoadedMaterials() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}

Result<MaterialValue> ReadValue(const json& value, const ShaderProperty* declared, const std::string& where) {
    using R = Result<MaterialValue>;
    // A declared property dictates its type. Otherwise the JSON form decides: 0.5 is a float,
    // "#ff0000" or [1, 0, 0] a colour, and another string a texture name. Anything else, such as
    // true, also lands on Texture and is refused there.
    const PropertyType type =
        declared != nullptr ? declared->Type
        : value.is_number() ? PropertyType::Float
        : (value.is_array() || (value.is_string() && value.get<std::string>().starts_with("#")))
            ? PropertyType::Colour
            : PropertyType::Texture;
    switch (type) {
    case PropertyType::Float:
        if (!value.is_number()) {
            return R::Fail(where + ": expected a number");
        }
        return MaterialValue(value.get<float>());
    case PropertyType::Colour: {
        auto colour = ParseColour(value);
        if (!colour) {
            return R::Fail(where + ": " + colour.Error());
        }
        return MaterialValue(colour.Value());
    }
    case PropertyType::Texture: {
        if (!value.is_string()) {
            return R::Fail(where + ": expected a texture name");
        }
        auto texture = Texture::Load(value.get<std::string>());
        if (!texture) {
            return R::Fail(where + ": " + texture.Error());
        }
        return MaterialValue(texture.Value());
    }
    }
    return R::Fail(where + ": unsupported value");
}

Result<int> ReadQueue(const json& value, const std::string& where) {
    // Only whole numbers pass; 2000.5 falls through to the error below.
    if (value.is_number_integer()) {
        return value.get<int>();
    }
    static const std::map<std::string, int> names{{"Background", QUEUE_BACKGROUND},
                                                  {"Geometry", QUEUE_GEOMETRY},
                                                  {"Transparent", QUEUE_TRANSPARENT},
                                                  {"Overlay", QUEUE_OVERLAY}};
    if (value.is_string()) {
        if (auto it = names.find(value.get<std::string>()); it != names.end()) {
            return it->second;
        }
    }
    return Result<int>::Fail(where +
                             ": \"queue\" must be a number or Background, Geometry, Transparent, Overlay");
}

} // namespace

Material::Material(std::string shader) {
    SetShader(shader);
}

// Resets blend, queue and depth writing to suit the new shader, so set those afterwards. Property
// values and keywords are kept. The catalogue must contain Unlit, because the fallback entry is
// used without a further check.
void Material::SetShader(const std::string& shader) {
    _info = Shader::Find(shader);
    if (_info == nullptr) {
        Log::Warning("unknown shader \"" + shader + "\", using Unlit");
        _info = Shader::Find("Unlit");
    }
    // Taken from the entry found, not from the argument, so after a fallback ShaderName reports
    // the shader really in use and Clone does not warn again.
    _shader = _info->Name;
    Blend = _info->Blend;
    Queue = _info->Queue;
    ZWrite = Blend == BlendMode::Opaque;
}

Result<std::shared_ptr<Material>> Material::FromJson(const json& root, const std::string& where) {
    using R = Result<std::shared_ptr<Material>>;
    if (!root.is_object()) {
        return R::Fail(where + ": expected an object");
    }
    const std::string shader = root.value("shader", "Lit");
    // Checked before construction because the constructor would only warn and switch to Unlit,
    // where bad data should be an error.
    if (Shader::Find(shader) == nullptr) {
        return R::Fail(where + ": unknown shader \"" + shader + "\"");
    }
    auto material = std::make_shared<Material>(shader);
    if (root.contains("properties")) {
        const json& properties = root["properties"];
        if (!properties.is_object()) {
            return R::Fail(where + ": \"properties\" must be an object");
        }
        for (const auto& [name, value] : properties.items()) {
            // Names the shader does not declare are stored too, with their type taken from the
            // value.
            const int id = Shader::PropertyToID(name);
            auto read = ReadValue(value, material->Info().Find(id), where + ": property \"" + name + "\"");
            if (!read) {
                return R::Fail(read.Error());
            }
            material->_values.Set(id, read.Value());
        }
    }
    if (root.contains("keywords")) {
        if (!root["keywords"].is_array()) {
            return R::Fail(where + ": \"keywords\" must be an array of names");
        }
        for (const json& keyword : root["keywords"]) {
            if (!keyword.is_string()) {
                return R::Fail(where + ": \"keywords\" must be an array of names");
            }
            material->EnableKeyword(keyword.get<std::string>());
        }
    }
    if (root.contains("blend")) {
        static const std::map<std::string, BlendMode> modes{{"Opaque", BlendMode::Opaque},
                                                            {"Alpha", BlendMode::Alpha},
                                                            {"Additive", BlendMode::Additive},
                                                            {"Multiply", BlendMode::Multiply}};
        // A value that is not a string is treated like an unknown name, so it gives the same error
        // instead of an exception from get.
        auto it = root["blend"].is_string() ? modes.find(root["blend"].get<std::string>()) : modes.end();
        if (it == modes.end()) {
            return R::Fail(where + ": \"blend\" must be Opaque, Alpha, Additive or Multiply");
        }
        material->Blend = it->second;
        material->ZWrite = it->second == BlendMode::Opaque;
        // A blended material has to be drawn after the opaque ones. The max keeps a shader's queue
        // that is already later, and an explicit "queue" in the data switches this adjustment off.
        if (it->second != BlendMode::Opaque && !root.contains("queue")) {
            material->Queue = std::max(material->Queue, static_cast<int>(QUEUE_TRANSPARENT));
        }
    }
    if (root.contains("queue")) {
        auto queue = ReadQueue(root["queue"], where);
        if (!queue) {
            return R::Fail(queue.Error());
        }
        material->Queue = queue.Value();
    }
    if (root.contains("cull")) {
        static const std::map<std::string, CullMode> modes{
            {"Back", CullMode::Back}, {"Front", CullMode::Front}, {"Off", CullMode::Off}};
        auto it = root["cull"].is_string() ? modes.find(root["cull"].get<std::string>()) : modes.end();
        if (it == modes.end()) {
            return R::Fail(where + ": \"cull\" must be Back, Front or Off");
        }
        material->Cull = it->second;
    }
    // Must come after "blend", which sets ZWrite itself: with "blend" Alpha and "zwrite" true,
    // depth writing ends up on.
    if (root.contains("zwrite")) {
        if (!root["zwrite"].is_boolean()) {
            return R::Fail(where + ": \"zwrite\" must be true or false");
        }
        material->ZWrite = root["zwrite"].get<bool>();
    }
    return material;
}

Result<std::shared_ptr<Material>> Material::Load(const std::string& name) {
    using R = Result<std::shared_ptr<Material>>;
    Resources& resources = Resources::Current();
    const std::string file = "materials/" + name + ".json";
    auto path = resources.Locate(file);
    if (!path) {
        return R::Fail("material \"" + name + "\" not found (" + file + ")");
    }
    // Keyed by the located path rather than the name, so the same name found in another data
    // folder is a separate entry.
    const std::string key = path->string();
    if (auto it = LoadedMaterials().find(key); it != LoadedMaterials().end()) {
        return it->second;
    }
    auto json = resources.LoadJson(file);
    if (!json) {
        return R::Fail(json.Error());
    }
    auto material = FromJson(*json.Value(), file);
    // Failures are not cached, so a later call reads the file again.
    if (!material) {
        return material;
    }
    // Set here because FromJson knows only the message label and leaves Name empty.
    material.Value()->Name = name;
    LoadedMaterials()[key] = material.Value();
    return material;
}

void Material::ClearCache() {
    LoadedMaterials().clear();
}

std::shared_ptr<Material> Material::Clone() const {
    // The constructor runs SetShader, which sets queue, blend and depth writing to the shader's
    // defaults, so the fields have to be copied after it.
    auto copy = std::make_shared<Material>(_shader);
    copy->Name = Name;
    copy->Queue = Queue;
    copy->Blend = Blend;
    copy->Cull = Cull;
    copy->ZWrite = ZWrite;
    copy->_values = _values;
    copy->_keywords = _keywords;
    return copy;
}

float Material::GetFloat(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    if (auto value = _values.Float(id)) {
        return *value;
    }
    const ShaderProperty* declared = _info->Find(id);
    // The type check matters: std::get would throw on a default of another type, so asking for a
    // colour property as a float gives 0 instead.
    return declared != nullptr && std::holds_alternative<float>(declared->Default)
               ? std::get<float>(declared->Default)
               : 0.0f;
}

glm::vec4 Material::GetColour(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    if (auto value = _values.Colour(id)) {
        return *value;
    }
    const ShaderProperty* declared = _info->Find(id);
    // The last resort is zero in every channel, alpha included.
    return declared != nullptr && std::holds_alternative<glm::vec4>(declared->Default)
               ? std::get<glm::vec4>(declared->Default)
               : glm::vec4(0.0f);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    if (auto value = _values.TextureValue(id)) {
        return value;
    }
    const ShaderProperty* declared = _info->Find(id);
    // Null when neither the material nor the shader supplies a texture, so callers must check.
    return declared != nullptr && std::holds_alternative<std::shared_ptr<Texture>>(declared->Default)
               ? std::get<std::shared_ptr<Texture>>(declared->Default)
               : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    return _values.Has(id) || _info->Find(id) != nullptr;
}

std::string Material::PropertyNameAt(int index) const {
    // The range test comes first, so a negative index never reaches the cast to size_t.
    return index >= 0 && index < static_cast<int>(_info->Properties.size())
               ? _info->Properties[static_cast<size_t>(index)].Name
               : std::string();
}

void Material::EnableKeyword(std::string_view keyword) {
    // Keeps the list free of duplicates, in the order keywords were first enabled, so one
    // DisableKeyword is enough however often a keyword was enabled.
    if (!IsKeywordEnabled(keyword)) {
        _keywords.emplace_back(keyword);
    }
}
void Material::DisableKeyword(std::string_view keyword) {
    std::erase(_keywords, std::string(keyword));
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

} // namespace Platform
