#pragma once

#include "platform/input/Touch.h"
#include "platform/ui/PointerEvents.h"

#include <map>
#include <span>

namespace Platform::UI {

class UITree;

/// Turns touches into pointer events on the top-most UI object under each finger: down, up and
/// click (released over the object it pressed), begin drag, drag and end drag.
class EventSystem {
public:
    float DragThreshold = 10.0f; ///< Pixels a finger moves before a drag begins.

    /// Handles this frame's touches against the current UI tree.
    void Process(std::span<const Touch> touches, const UITree& tree);
    /// True when the finger is down (or lifted this frame) over a UI object.
    [[nodiscard]] bool IsPointerOverUI(int fingerId) const;
    /// Ends every touch in progress (a screen that closes mid-drag gets its end events).
    void CancelAll();

    /// The nearest object at or above start with an active handler of type H.
    template <typename H>
    static GameObject* FindHandler(GameObject* start);
    /// Calls the handlers of type H on the object FindHandler picks; returns that object.
    template <typename H, typename F>
    static GameObject* Execute(GameObject* start, F&& call);

private:
    struct Finger {
        PointerEventData Data;
        bool Over = false;
        bool Ended = false;
    };
    void Began(Finger& finger, const UITree& tree);
    void Moved(Finger& finger);
    void Released(Finger& finger, const UITree& tree, bool canceled);

    std::map<int, Finger> _fingers;
};

} // namespace Platform::UI

#include "platform/engine/Component.h"

namespace Platform::UI {

template <typename H>
GameObject* EventSystem::FindHandler(GameObject* start) {
    for (Transform* at = start != nullptr ? &start->GetTransform() : nullptr; at != nullptr;
         at = at->Parent()) {
        GameObject& object = at->GetGameObject();
        for (const auto& component : object.Components()) {
            if (dynamic_cast<H*>(component.get()) != nullptr && component->IsActiveAndEnabled()) {
                return &object;
            }
        }
    }
    return nullptr;
}

template <typename H, typename F>
GameObject* EventSystem::Execute(GameObject* start, F&& call) {
    GameObject* target = FindHandler<H>(start);
    if (target == nullptr) {
        return nullptr;
    }
    // Handlers may add or remove components; collect them first.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target->Components()) {
        if (dynamic_cast<H*>(component.get()) != nullptr && component->IsActiveAndEnabled()) {
            handlers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& handler : handlers) {
        if (Component* alive = handler.Get(); alive != nullptr && alive->IsActiveAndEnabled()) {
            call(*dynamic_cast<H*>(alive));
        }
    }
    return target;
}

} // namespace Platform::UI
