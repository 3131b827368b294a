/*
 * Keeps one record per finger across frames and turns each touch into handler calls on the object
 * the tree's raycast finds. Process refreshes the record, then passes it to Began, Moved and
 * Released, which share the pressed and dragged objects stored in its Data. FindHandler and
 * Execute climb from an object to the nearest one with the wanted handler, so the object that
 * answers may be a parent of the one hit.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/UITree.h"

#include <vector>

namespace Platform::UI {

void EventSystem::Process(std::span<const Touch> touches, const UITree& tree) {
    // Lifted fingers stay until the next call, so IsPointerOverUI can still answer for them in the
    // frame they ended.
    std::erase_if(_fingers, [](const auto& entry) { return entry.second.Ended; });
    for (const Touch& touch : touches) {
        auto [it, added] = _fingers.try_emplace(touch.FingerId);
        Finger& finger = it->second;
        PointerEventData& data = finger.Data;
        const bool fresh = added || touch.Phase == TouchPhase::Began;
        if (!added && touch.Phase == TouchPhase::Began && !finger.Ended) {
            // A finger that comes down again without having been lifted: end the old touch first.
            Released(finger, tree, true);
        }
        finger.Ended = false;
        data.FingerId = touch.FingerId;
        data.Delta = fresh ? glm::vec2(0.0f) : touch.Position - data.Position;
        data.Position = touch.Position;
        data.CurrentRaycast = tree.Raycast(touch.Position);
        finger.Over = data.CurrentRaycast != nullptr;
        // A finger first seen in a later phase is pressed here too, so one that arrives as Ended
        // still gets its down before its up.
        if (fresh) {
            Began(finger, tree);
        }
        switch (touch.Phase) {
        case TouchPhase::Began:
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Moved(finger);
            break;
        case TouchPhase::Ended:
            // Delivers the last movement first, so a drag can still begin with the touch that
            // lifts the finger.
            Moved(finger);
            Released(finger, tree, false);
            break;
        case TouchPhase::Canceled:
            Released(finger, tree, true);
            break;
        }
    }
}

void EventSystem::Began(Finger& finger, const UITree&) {
    PointerEventData& data = finger.Data;
    data.PressPosition = data.Position;
    data.Dragging = false;
    data.EligibleForClick = true;
    GameObject* hit = data.CurrentRaycast.Get();
    GameObject* pressed =
        Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler, the object that would take the click counts as pressed, so that
    // Released can match it.
    if (pressed == nullptr) {
        pressed = FindHandler<IPointerClickHandler>(hit);
    }
    data.PointerPress = pressed;
    data.PointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Moved(Finger& finger) {
    PointerEventData& data = finger.Data;
    GameObject* drag = data.PointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    // With the threshold at 10, a press at (100, 100) that reaches (106, 108) has moved exactly 10
    // and begins to drag.
    if (!data.Dragging && glm::length(data.Position - data.PressPosition) >= DragThreshold) {
        data.Dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Dragging something else than what was pressed (a list under a button): the press ends, no click.
        if (GameObject* pressed = data.PointerPress.Get(); pressed != nullptr && pressed != drag) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.PointerPress = nullptr;
            data.EligibleForClick = false;
        }
    }
    if (data.Dragging && data.Delta != glm::vec2(0.0f)) {
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::Released(Finger& finger, const UITree&, bool canceled) {
    PointerEventData& data = finger.Data;
    finger.Ended = true;
    if (GameObject* pressed = data.PointerPress.Get()) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The click handler is looked up again from where the finger lifts, so sliding off the
        // pressed object gives an up without a click, while lifting over one of its children can
        // still click.
        const GameObject* clickTarget = FindHandler<IPointerClickHandler>(data.CurrentRaycast.Get());
        if (!canceled && data.EligibleForClick && clickTarget == pressed) {
            Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (GameObject* drag = data.PointerDrag.Get(); drag != nullptr && data.Dragging) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.Dragging = false;
    data.PointerPress = nullptr;
    data.PointerDrag = nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerId) const {
    const auto it = _fingers.find(fingerId);
    return it != _fingers.end() && it->second.Over;
}

void EventSystem::CancelAll() {
    const UITree empty;
    for (auto& [id, finger] : _fingers) {
        if (!finger.Ended) {
            // Handlers told of this end see no object under the finger.
            finger.Data.CurrentRaycast = nullptr;
            Released(finger, empty, true);
        }
    }
}

} // namespace Platform::UI
