#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Testing {

/// Whether a player sees the object: it is active in its hierarchy (a missing one is not shown).
inline bool Shown(const Platform::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

/// Whether a player sees the component's object (a missing component is not shown).
inline bool Shown(const Platform::Component* component) {
    return component != nullptr && Shown(&component->GetGameObject());
}

/// Whether a player sees what the reference points at (a destroyed one is not shown).
template <typename T>
bool Shown(const Platform::Ref<T>& ref) {
    return Shown(ref.Get());
}

} // namespace Testing
