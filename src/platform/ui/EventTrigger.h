#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

namespace Platform::UI {

/// Raises an event for each pointer event on its element (play areas, custom buttons).
/// Having drag events, it also catches drags that start on it.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Event<PointerEventData> PointerDown;
    Event<PointerEventData> PointerUp;
    Event<PointerEventData> PointerClick;
    Event<PointerEventData> BeginDrag;
    Event<PointerEventData> Drag;
    Event<PointerEventData> EndDrag;

    void OnPointerDown(PointerEventData& event) override { PointerDown.Invoke(event); }
    void OnPointerUp(PointerEventData& event) override { PointerUp.Invoke(event); }
    void OnPointerClick(PointerEventData& event) override { PointerClick.Invoke(event); }
    void OnBeginDrag(PointerEventData& event) override { BeginDrag.Invoke(event); }
    void OnDrag(PointerEventData& event) override { Drag.Invoke(event); }
    void OnEndDrag(PointerEventData& event) override { EndDrag.Invoke(event); }
};

/// Only the press: for controls that act on a finger going down (the multiplier button).
class PointerDownTrigger : public Component, public IPointerDownHandler {
public:
    Event<PointerEventData> PointerDown;
    void OnPointerDown(PointerEventData& event) override { PointerDown.Invoke(event); }
};

} // namespace Platform::UI
