#pragma once

#include "platform/engine/FieldCodec.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class ConfigReader;

/// Where a value sits: the file and the field path inside it ("UnlockMechanics[0].Template").
struct ConfigPlace {
    std::string File;
    std::string Path;

    [[nodiscard]] ConfigPlace Field(std::string_view name) const {
        return {File, Path.empty() ? std::string(name) : Path + "." + std::string(name)};
    }
    [[nodiscard]] ConfigPlace Element(size_t index) const {
        return {File, Path + "[" + std::to_string(index) + "]"};
    }
    /// "file: field \"path\"" for messages.
    [[nodiscard]] std::string Text() const;
};

/// Names of an enumeration's members by value, for configuration files (name or number accepted).
template <typename E>
struct ConfigEnumNames;

/// Parses one configuration value of type T. Parse returns false, with what was expected, when
/// the JSON value has the wrong type; out is then left as it was.
template <typename T, typename Enable = void>
struct ConfigValue {
    static_assert(sizeof(T) == 0, "no ConfigValue for this field type");
};

/// Reads the members of one JSON object into fields, field by field: a missing member keeps the
/// field's default, a member of the wrong type is logged (file and field) and keeps the default,
/// and members that are not fields are reported once the record is read.
class ConfigReader {
public:
    ConfigReader(const nlohmann::json& object, ConfigPlace place)
        : _object(object), _place(std::move(place)) {}

    /// Reads one field; T is any type with a ConfigValue.
    template <typename T>
    void Read(std::string_view field, T& out) {
        _known.emplace_back(field);
        const auto found = _object.find(field);
        if (found == _object.end()) {
            return;
        }
        T value = out;
        std::string expected;
        if (ConfigValue<T>::Parse(*found, value, _place.Field(field), expected)) {
            out = std::move(value);
        } else {
            WrongType(field, expected, *found);
        }
    }

    /// Logs a field whose value is readable but unusable; the caller keeps the default.
    void Reject(std::string_view field, std::string_view why) const;
    /// Logs the members that no Read asked for.
    void ReportUnknownFields() const;
    [[nodiscard]] const ConfigPlace& Place() const { return _place; }

    /// Records nest at most this deep (effects hold child effects).
    static constexpr int MAX_DEPTH = 8;
    /// Counts the records being read, so a file cannot nest them without end.
    class DepthGuard {
    public:
        DepthGuard() { ++_depth; }
        ~DepthGuard() { --_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        [[nodiscard]] bool TooDeep() const { return _depth > MAX_DEPTH; }

    private:
        static inline int _depth = 0;
    };

private:
    void WrongType(std::string_view field, std::string_view expected, const nlohmann::json& found) const;

    const nlohmann::json& _object;
    ConfigPlace _place;
    std::vector<std::string> _known;
};

template <>
struct ConfigValue<bool> {
    static bool Parse(const nlohmann::json& v, bool& out, const ConfigPlace&, std::string& expected) {
        if (!v.is_boolean()) {
            expected = "true or false";
            return false;
        }
        out = v.get<bool>();
        return true;
    }
};

template <>
struct ConfigValue<int> {
    static bool Parse(const nlohmann::json& v, int& out, const ConfigPlace&, std::string& expected);
};

template <>
struct ConfigValue<float> {
    static bool Parse(const nlohmann::json& v, float& out, const ConfigPlace&, std::string& expected);
};

template <>
struct ConfigValue<std::string> {
    static bool Parse(const nlohmann::json& v, std::string& out, const ConfigPlace&, std::string& expected) {
        if (!v.is_string()) {
            expected = "a string";
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
};

/// [x, y, z].
template <>
struct ConfigValue<glm::vec3> {
    static bool Parse(const nlohmann::json& v, glm::vec3& out, const ConfigPlace&, std::string& expected);
};

/// Colours: [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct ConfigValue<glm::vec4> {
    static bool Parse(const nlohmann::json& v, glm::vec4& out, const ConfigPlace&, std::string& expected);
};

/// A template name; a name that no template has is logged and left empty.
template <>
struct ConfigValue<Platform::TemplateRef> {
    static bool Parse(const nlohmann::json& v, Platform::TemplateRef& out, const ConfigPlace& where,
                      std::string& expected);
};

/// A file under the data folder; a path that does not exist is logged and left empty.
template <>
struct ConfigValue<Platform::AssetPath> {
    static bool Parse(const nlohmann::json& v, Platform::AssetPath& out, const ConfigPlace& where,
                      std::string& expected);
};

template <typename E>
struct ConfigValue<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Parse(const nlohmann::json& v, E& out, const ConfigPlace&, std::string& expected) {
        const std::span<const std::string_view> names = ConfigEnumNames<E>::Names();
        if (v.is_number_integer()) {
            const auto number = v.get<long long>();
            if (number >= 0 && number < static_cast<long long>(names.size())) {
                out = static_cast<E>(number);
                return true;
            }
        } else if (v.is_string()) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == v.get<std::string>()) {
                    out = static_cast<E>(i);
                    return true;
                }
            }
        }
        expected = "one of";
        for (size_t i = 0; i < names.size(); ++i) {
            expected += (i == 0 ? " " : ", ") + std::string(names[i]);
        }
        return false;
    }
};

template <typename T>
struct ConfigValue<std::vector<T>> {
    static bool Parse(const nlohmann::json& v, std::vector<T>& out, const ConfigPlace& where,
                      std::string& expected) {
        if (!v.is_array()) {
            expected = "an array";
            return false;
        }
        std::vector<T> values(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            std::string inner;
            if (!ConfigValue<T>::Parse(v[i], values[i], where.Element(i), inner)) {
                expected = "an array whose element " + std::to_string(i) + " is " + inner;
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
};

/// Records read themselves: T has `static void ReadConfig(ConfigReader&, T&)`.
template <typename T>
requires requires(ConfigReader& reader, T& value) {
    T::ReadConfig(reader, value);
}
struct ConfigValue<T> {
    static bool Parse(const nlohmann::json& v, T& out, const ConfigPlace& where, std::string& expected) {
        if (!v.is_object()) {
            expected = "an object";
            return false;
        }
        const ConfigReader::DepthGuard depth;
        if (depth.TooDeep()) {
            expected = "a record nested at most " + std::to_string(ConfigReader::MAX_DEPTH) + " deep";
            return false;
        }
        ConfigReader reader(v, where);
        T::ReadConfig(reader, out);
        reader.ReportUnknownFields();
        return true;
    }
};
