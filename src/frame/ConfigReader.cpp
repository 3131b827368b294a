/*
 * Turns JSON values of a configuration into typed values and words the log messages for those that
 * do not fit. A Parse that returns false leaves out untouched and puts in expected a phrase fit
 * for the WrongType message, so a bad value costs one field and not the whole file. A well-typed
 * name of a missing template or file is treated differently: it is logged on the spot, emptied and
 * counted as parsed.
 */
#include "frame/ConfigReader.h"

#include "frame/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::string ConfigPlace::Text() const {
    // Without a path only the file is named; with one the text reads like config/Sounds.json:
    // field "volume".
    return Path.empty() ? File : File + ": field \"" + Path + "\"";
}

void ConfigReader::WrongType(std::string_view field, std::string_view expected,
                             const nlohmann::json& found) const {
    Debug::LogError(_place.Field(field).Text() + ": expected " + std::string(expected) + ", found " +
                    Platform::JsonTypeName(found) + "; keeping the default");
}

// Only logs, as WrongType does. The default survives because the caller leaves its field alone, as
// AudioServiceData does by reading the volume into a local first.
void ConfigReader::Reject(std::string_view field, std::string_view why) const {
    Debug::LogError(_place.Field(field).Text() + ": " + std::string(why) + "; keeping the default");
}

void ConfigReader::ReportUnknownFields() const {
    if (!_object.is_object()) {
        return;
    }
    for (const auto& [name, value] : _object.items()) {
        // Names must match exactly, letter case included. The check belongs after the fields have
        // been read, which is where ConfigFormat calls it.
        if (std::find(_known.begin(), _known.end(), name) == _known.end()) {
            Debug::LogWarning(_place.Field(name).Text() + ": not a setting; ignored");
        }
    }
}

bool ConfigValue<int>::Parse(const nlohmann::json& v, int& out, const ConfigPlace&, std::string& expected) {
    if (v.is_number_integer()) {
        // Read wide first, so that 3000000000 is refused rather than wrapped into an int. A value
        // written as 2.0 is not an integer to the JSON library and is refused too.
        const auto wide = v.get<long long>();
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(wide);
            return true;
        }
    }
    expected = "a whole number";
    return false;
}

bool ConfigValue<float>::Parse(const nlohmann::json& v, float& out, const ConfigPlace&,
                               std::string& expected) {
    if (v.is_number()) {
        const double wide = v.get<double>();
        // Whole numbers pass as well. 1e39 fits a double but not a float and is refused, since
        // converting an out-of-range value is undefined.
        if (std::isfinite(wide) && std::abs(wide) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(wide);
            return true;
        }
    }
    expected = "a number";
    return false;
}

bool ConfigValue<glm::vec3>::Parse(const nlohmann::json& v, glm::vec3& out, const ConfigPlace& where,
                                   std::string& expected) {
    expected = "an array of 3 numbers";
    if (!v.is_array() || v.size() != 3) {
        return false;
    }
    // Filled apart from out, so a bad third element cannot leave a half-written vector. The
    // element's own message is dropped in favour of the one about the whole array.
    glm::vec3 value{};
    for (int i = 0; i < 3; ++i) {
        std::string ignored;
        if (!ConfigValue<float>::Parse(v[i], value[i], where, ignored)) {
            return false;
        }
    }
    out = value;
    return true;
}

namespace {

bool ParseHex(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Checked before converting, because stoi throws on text with no digits, accepts a sign and
    // stops quietly at a bad second character.
    if (!std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        return false;
    }
    // Alpha starts at 1 for the seven-character form, which has no fourth pair.
    glm::vec4 value(0, 0, 0, 1);
    for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        // Pairs start at positions 1, 3, 5 and, with alpha, 7. "#FF8000" gives 255, 128 and 0, so
        // about (1, 0.5, 0) with alpha left at 1.
        value[static_cast<int>(i)] =
            static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
    }
    out = value;
    return true;
}

} // namespace

bool ConfigValue<glm::vec4>::Parse(const nlohmann::json& v, glm::vec4& out, const ConfigPlace& where,
                                   std::string& expected) {
    expected = "a colour: [r, g, b, a] or \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (v.is_string()) {
        return ParseHex(v.get<std::string>(), out);
    }
    // The array form must include alpha, unlike the text form, and its numbers are taken as they
    // stand, without dividing by 255.
    if (!v.is_array() || v.size() != 4) {
        return false;
    }
    glm::vec4 value{};
    for (int i = 0; i < 4; ++i) {
        std::string ignored;
        if (!ConfigValue<float>::Parse(v[i], value[i], where, ignored)) {
            return false;
        }
    }
    out = value;
    return true;
}

bool ConfigValue<Platform::TemplateRef>::Parse(const nlohmann::json& v, Platform::TemplateRef& out,
                                               const ConfigPlace& where, std::string& expected) {
    if (v.is_null()) {
        out = {};
        return true;
    }
    if (!v.is_string()) {
        expected = "a template name or null";
        return false;
    }
    const std::string name = v.get<std::string>();
    // An empty name skips the lookup and gives an empty reference without an error.
    if (!name.empty() && !Platform::Templates::Exists(name)) {
        // Left empty: whoever instantiates it then skips it instead of failing later.
        Debug::LogError(where.Text() + ": no template \"" + name + "\"; left empty");
        out = {};
        // True because the error is already logged and the empty reference must replace the
        // default; returning false would report a wrong type as well.
        return true;
    }
    out = {name};
    return true;
}

bool ConfigValue<Platform::AssetPath>::Parse(const nlohmann::json& v, Platform::AssetPath& out,
                                             const ConfigPlace& where, std::string& expected) {
    if (v.is_null()) {
        out = {};
        return true;
    }
    if (!v.is_string()) {
        expected = "a file name under the data folder, or null";
        return false;
    }
    const std::string path = v.get<std::string>();
    // Follows the same rule as templates: a wrong type keeps the default, while a missing file
    // empties the field. The current resources are needed only for a path that is not empty.
    if (!path.empty() && !Platform::Resources::Current().Exists(path)) {
        Debug::LogError(where.Text() + ": no file \"" + path + "\" in the data folder; left empty");
        out = {};
        return true;
    }
    out = {path};
    return true;
}
