#pragma once

#include "platform/engine/Object.h"

#include <cstdint>
#include <vector>

namespace Platform {
class GameObject;
}

namespace Platform::UI {

class CanvasGroup;

/// The canvas groups at and above one object, looked up again only after the object or an
/// ancestor is re-parented or moved, or a group is created or destroyed anywhere; the groups'
/// switches are read live, so the answers match a fresh walk up the parents.
class CanvasGroupChain {
public:
    /// False when any group at or above the object is not interactable.
    [[nodiscard]] bool AllowsInteraction(const GameObject& object);

private:
    void Collect(const GameObject& object);

    std::vector<Ref<CanvasGroup>> _groups; ///< Nearest first.
    std::uint64_t _groupsGeneration = 0;
    std::uint64_t _transformVersion = 0;
    const GameObject* _object = nullptr;
};

} // namespace Platform::UI
