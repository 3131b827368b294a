#pragma once

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

namespace Platform {
class GameObject;
}

namespace Platform::UI {

/// What a pointer event tells its handler.
struct PointerEventData {
    int FingerId = 0;
    glm::vec2 Position{0.0f};       ///< Pixels, origin bottom left.
    glm::vec2 Delta{0.0f};          ///< Pixels moved since the previous event of this finger.
    glm::vec2 PressPosition{0.0f};  ///< Where the finger came down.
    Ref<GameObject> PointerPress;   ///< Object that received the press.
    Ref<GameObject> PointerDrag;    ///< Object that receives the drag.
    Ref<GameObject> CurrentRaycast; ///< Top-most UI object under the finger now.
    bool Dragging = false;
    bool EligibleForClick = false;
};

/// Handlers: a component implementing one of these receives that event when its object, or the
/// nearest ancestor with such a handler, is the top-most UI object under the finger.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

} // namespace Platform::UI
