/*
 * Keeps the registered component types and answers queries about them. Entries added at start-up
 * are found again by name or C++ type, and a component instance is matched to its entry through
 * its runtime type. Member lookups and subtype tests follow the base types an entry lists, going
 * back to the registry for each one.
 */
#include "platform/engine/TypeRegistry.h"

#include "platform/engine/Component.h"

#include <algorithm>
#include <cassert>

namespace Platform {

namespace {

// Looks a member up by name in the type, then in its registered bases.
template <typename Info>
const Info* FindNamed(const TypeInfo& type, std::vector<Info> TypeInfo::*list, std::string_view name) {
    for (const Info& info : type.*list) {
        if (info.Name == name) {
            return &info;
        }
    }
    // The type's own members were tried first, so they hide base members of the same name. Bases
    // are then searched depth first in the order declared, and unregistered ones are skipped.
    for (std::type_index base : type.Bases) {
        if (const TypeInfo* baseInfo = TypeRegistry::Instance().Find(base)) {
            if (const Info* found = FindNamed(*baseInfo, list, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    return FindNamed(*this, &TypeInfo::Fields, name);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    return FindNamed(*this, &TypeInfo::Operations, name);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    if (Type == other.Type) {
        return true;
    }
    return std::any_of(Bases.begin(), Bases.end(), [&](std::type_index base) {
        const TypeInfo* info = TypeRegistry::Instance().Find(base);
        return info != nullptr && info->IsA(other);
    });
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on first use, so registrars running during static initialisation can call it in any
    // order.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    assert(Find(name) == nullptr && "a component type name is registered twice");
    auto info = std::make_unique<TypeInfo>();
    info->Name = std::move(name);
    info->Type = type;
    // Entries live on the heap, so references handed out earlier stay valid when the vector grows.
    _types.push_back(std::move(info));
    return *_types.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    for (const auto& info : _types) {
        if (info->Name == name) {
            return info.get();
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    for (const auto& info : _types) {
        if (info->Type == type) {
            return info.get();
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Of(const Component& component) const {
    return Find(std::type_index(typeid(component)));
}

Component* TypeRegistry::FindOn(const GameObject& object, const TypeInfo& type) const {
    for (const auto& component : object.Components()) {
        // Components whose own type is unregistered are passed over.
        const TypeInfo* info = Of(*component);
        if (info != nullptr && info->IsA(type)) {
            return component.get();
        }
    }
    return nullptr;
}

} // namespace Platform
