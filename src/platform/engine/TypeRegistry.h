#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace Platform {

class Component;
class LoadContext;

/// Argument an authored event passes to an operation.
using EventArg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;
enum class ArgKind { None, Bool, Int, Float, String, Object };

/// The argument kind of a C++ parameter type, for operations and events.
template <typename T>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        return ArgKind::Int;
    } else if constexpr (std::is_floating_point_v<D>) {
        return ArgKind::Float;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return ArgKind::String;
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        return ArgKind::Object;
    } else {
        return ArgKind::None;
    }
}

/// Converts an event argument to the parameter type T (numbers convert between int and float).
template <typename T>
std::decay_t<T> ArgAs(const EventArg& arg) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) {
        return std::holds_alternative<bool>(arg) && std::get<bool>(arg);
    } else if constexpr (std::is_integral_v<D> || std::is_floating_point_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) {
            return static_cast<D>(*i);
        }
        if (auto* f = std::get_if<float>(&arg)) {
            return static_cast<D>(*f);
        }
        return D{};
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        auto* s = std::get_if<std::string>(&arg);
        return s != nullptr ? D(*s) : D{};
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        auto* r = std::get_if<Ref<GameObject>>(&arg);
        return r != nullptr ? r->Get() : nullptr;
    } else {
        static_assert(sizeof(T) == 0, "unsupported operation argument type");
    }
}

/// Wraps a value as an event argument (types an operation cannot take become no argument).
template <typename T>
EventArg ToEventArg(const T& value) {
    using D = std::decay_t<T>;
    if constexpr (ArgKindOf<D>() == ArgKind::Bool) {
        return EventArg(static_cast<bool>(value));
    } else if constexpr (std::is_floating_point_v<D>) {
        return EventArg(static_cast<float>(value));
    } else if constexpr (ArgKindOf<D>() == ArgKind::Int) {
        return EventArg(static_cast<int>(value));
    } else if constexpr (ArgKindOf<D>() == ArgKind::String) {
        return EventArg(std::string(value));
    } else if constexpr (ArgKindOf<D>() == ArgKind::Object) {
        return EventArg(Ref<GameObject>(value));
    } else {
        return EventArg();
    }
}

/// An operation of a component that data can call by name.
struct OperationInfo {
    std::string Name;
    ArgKind Arg = ArgKind::None;
    std::function<void(Component&, const EventArg&)> Call;
};

/// An authored field of a component, read from data.
struct FieldInfo {
    std::string Name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> Read;
};

/// What the registry knows of one component type.
struct TypeInfo {
    std::string Name;
    std::type_index Type = typeid(void);
    std::function<std::unique_ptr<Component>()> Create; ///< Null for abstract bases.
    std::vector<FieldInfo> Fields;
    std::vector<OperationInfo> Operations;
    std::vector<std::type_index> Bases;

    /// Searches this type, then its registered bases.
    [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;
    [[nodiscard]] const OperationInfo* FindOperation(std::string_view name) const;
    /// True when a component of this type is also of the other type.
    [[nodiscard]] bool IsA(const TypeInfo& other) const;
};

/// Component types by name: their factories, authored fields and callable operations.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(std::string name, std::type_index type);
    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
    /// The registered type of a component instance (its most derived registered type).
    [[nodiscard]] const TypeInfo* Of(const Component& component) const;
    /// The first component of the object whose type is, or derives from, the given type.
    [[nodiscard]] Component* FindOn(const GameObject& object, const TypeInfo& type) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> _types;
};

/// Declares the fields and operations of component type T.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    /// An authored field; FieldCodec<F> reads it from data.
    template <typename F>
    TypeBuilder& Field(std::string name, F T::*member);
    /// Inherits the fields and operations registered for base B.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _info.Bases.emplace_back(typeid(B));
        return *this;
    }
    /// An operation callable from authored events and Invoke; zero or one argument.
    template <typename R, typename... A>
    TypeBuilder& Operation(std::string name, R (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        OperationInfo op{std::move(name), ArgKind::None, {}};
        if constexpr (sizeof...(A) == 1) {
            using P = std::tuple_element_t<0, std::tuple<A...>>;
            static_assert(ArgKindOf<P>() != ArgKind::None, "unsupported operation argument type");
            op.Arg = ArgKindOf<P>();
            op.Call = [method](Component& c, const EventArg& arg) {
                (static_cast<T&>(c).*method)(ArgAs<P>(arg));
            };
        } else {
            op.Call = [method](Component& c, const EventArg&) { (static_cast<T&>(c).*method)(); };
        }
        _info.Operations.push_back(std::move(op));
        return *this;
    }

private:
    TypeInfo& _info;
};

/// Registers T under a name at start-up; abstract types register fields without a factory.
template <typename T>
struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*reflect)(TypeBuilder<T>&)) {
        TypeInfo& info = TypeRegistry::Instance().Add(name, typeid(T));
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.Create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        TypeBuilder<T> builder(info);
        if (reflect != nullptr) {
            reflect(builder);
        }
    }
};

} // namespace Platform

#define SKEWER_CONCAT_INNER(a, b) a##b
#define SKEWER_CONCAT(a, b) SKEWER_CONCAT_INNER(a, b)

// The registrars are named by a counter, not by line: files compiled together in one unit (the
// CI's unity builds) would otherwise clash wherever two registrations share a line number.
#define SKEWER_REGISTER_COMPONENT_(Type, id)                                                                 \
    static const ::Platform::TypeRegistrar<Type> SKEWER_CONCAT(skewerRegistrar_, id)(#Type, nullptr)
#define SKEWER_REFLECT_COMPONENT_(Type, id)                                                                  \
    static void SKEWER_CONCAT(SkewerReflect_, id)(::Platform::TypeBuilder<Type>&);                           \
    static const ::Platform::TypeRegistrar<Type> SKEWER_CONCAT(skewerRegistrar_, id)(                        \
        #Type, &SKEWER_CONCAT(SkewerReflect_, id));                                                          \
    static void SKEWER_CONCAT(SkewerReflect_, id)([[maybe_unused]] ::Platform::TypeBuilder<Type> & type)

/// Registers a component type with no authored fields or operations.
#define REGISTER_COMPONENT(Type) SKEWER_REGISTER_COMPONENT_(Type, __COUNTER__)

/// Registers a component type; the block that follows declares its fields and operations on `type`.
///   REFLECT_COMPONENT(Door) { type.Field("Speed", &Door::Speed).Operation("Open", &Door::Open); }
#define REFLECT_COMPONENT(Type) SKEWER_REFLECT_COMPONENT_(Type, __COUNTER__)

#include "platform/engine/FieldCodec.h"

template <typename T>
template <typename F>
Platform::TypeBuilder<T>& Platform::TypeBuilder<T>::Field(std::string name, F T::*member) {
    FieldInfo field{name, [member](Component& c, const nlohmann::json& value, LoadContext& context) {
                        FieldCodec<F>::Read(value, static_cast<T&>(c).*member, context);
                    }};
    _info.Fields.push_back(std::move(field));
    return *this;
}
