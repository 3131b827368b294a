#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class Component;

/// Names of an enumeration's values for data files: register once with RegisterEnumNames.
template <typename E>
struct EnumNames {
    static inline std::vector<std::pair<std::string, E>> Values;
};
template <typename E>
void RegisterEnumNames(std::vector<std::pair<std::string, E>> values) {
    EnumNames<E>::Values = std::move(values);
}

/// Reads one field type from data. Specialise it for new field types (asset handles, records).
template <typename T, typename Enable = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

/// The JSON type name, for messages.
std::string JsonTypeName(const nlohmann::json& value);
/// Fails the load with "expected <what>, found <type>".
[[noreturn]] void FailType(const nlohmann::json& value, std::string_view expected,
                           const LoadContext& context);

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& value, bool& out, LoadContext& context) {
        if (!value.is_boolean()) {
            FailType(value, "a boolean", context);
        }
        out = value.get<bool>();
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& value, T& out, LoadContext& context) {
        if constexpr (std::is_integral_v<T>) {
            if (!value.is_number_integer()) {
                FailType(value, "an integer", context);
            }
        } else if (!value.is_number()) {
            FailType(value, "a number", context);
        }
        out = value.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& value, std::string& out, LoadContext& context) {
        if (!value.is_string()) {
            FailType(value, "a string", context);
        }
        out = value.get<std::string>();
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& value, E& out, LoadContext& context) {
        if (value.is_number_integer()) {
            out = static_cast<E>(value.get<int>());
            return;
        }
        if (!value.is_string()) {
            FailType(value, "an enumeration name or number", context);
        }
        for (const auto& [name, entry] : EnumNames<E>::Values) {
            if (name == value.get<std::string>()) {
                out = entry;
                return;
            }
        }
        context.Fail("unknown value \"" + value.get<std::string>() + "\"");
    }
};

/// Fixed-size float vectors and colours: [x, y, ...]; colours also as "#RRGGBB" or "#RRGGBBAA".
template <int N>
struct VectorCodec {
    template <typename V>
    static void Read(const nlohmann::json& value, V& out, LoadContext& context) {
        if constexpr (N == 4) {
            if (value.is_string()) {
                out = V(ParseHexColour(value.get<std::string>(), context));
                return;
            }
        }
        if (!value.is_array() || value.size() != static_cast<size_t>(N)) {
            FailType(value, "an array of " + std::to_string(N) + " numbers", context);
        }
        for (int i = 0; i < N; ++i) {
            if (!value[i].is_number()) {
                FailType(value[i], "a number", context);
            }
            out[i] = value[i].get<float>();
        }
    }
    static glm::vec4 ParseHexColour(const std::string& text, const LoadContext& context);
};

template <>
struct FieldCodec<glm::vec2> : VectorCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VectorCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VectorCodec<4> {};

/// Rotations: Euler degrees [x, y, z] or a quaternion {"x","y","z","w"}.
template <>
struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& value, glm::quat& out, LoadContext& context);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& value, std::vector<T>& out, LoadContext& context) {
        if (!value.is_array()) {
            FailType(value, "an array", context);
        }
        out.clear();
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            // Elements live in the vector, which is not resized again, so deferred refs stay valid.
            FieldCodec<T>::Read(value[i], out[i], context);
        }
    }
};

/// Object references: a path from the holding object ("../Door"), or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& value, Ref<GameObject>& out, LoadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_string()) {
            FailType(value, "an object path or null", context);
        }
        context.Defer(
            [&out, path = value.get<std::string>()](LoadContext& at) { out = &at.RequirePath(path); });
    }
};

/// Component references: the path of the object that holds the component, or null.
template <typename C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Read(const nlohmann::json& value, Ref<C>& out, LoadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_string()) {
            FailType(value, "an object path or null", context);
        }
        context.Defer([&out, path = value.get<std::string>()](LoadContext& at) {
            GameObject& object = at.RequirePath(path);
            C* component = object.GetComponent<C>();
            if (component == nullptr) {
                at.Fail("object \"" + path + "\" has no component of the referenced type");
            }
            out = component;
        });
    }
};

/// A template named by data ("mechanics/Button"); checked to exist when loaded.
struct TemplateRef {
    std::string Name;
    [[nodiscard]] bool Empty() const { return Name.empty(); }
};
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const nlohmann::json& value, TemplateRef& out, LoadContext& context);
};

/// A file under the data folder named by data ("sounds/coin.wav"); checked to exist when loaded.
struct AssetPath {
    std::string Path;
    [[nodiscard]] bool Empty() const { return Path.empty(); }
};
template <>
struct FieldCodec<AssetPath> {
    static void Read(const nlohmann::json& value, AssetPath& out, LoadContext& context);
};

/// Any JSON value kept as it is (records a component reads itself).
template <>
struct FieldCodec<nlohmann::json> {
    static void Read(const nlohmann::json& value, nlohmann::json& out, LoadContext&) { out = value; }
};

} // namespace Platform
