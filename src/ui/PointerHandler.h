#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"

#include <glm/glm.hpp>

/// Turns drags on a UI area into scroll deltas (x mirrored), and keeps scrolling with decaying
/// inertia after the finger lifts.
class PointerHandler : public Platform::Component,
                       public Platform::UI::IBeginDragHandler,
                       public Platform::UI::IDragHandler,
                       public Platform::UI::IEndDragHandler {
public:
    Platform::Event<glm::vec2> OnScrollEvent; ///< Scroll delta, pixels.

    void OnEnable() override;
    void LateUpdate() override;
    void OnBeginDrag(Platform::UI::PointerEventData& event) override;
    void OnDrag(Platform::UI::PointerEventData& event) override;
    void OnEndDrag(Platform::UI::PointerEventData& event) override;

    [[nodiscard]] glm::vec2 Velocity() const { return _velocity; }
    [[nodiscard]] bool Dragging() const { return _drag; }

private:
    bool _drag = false;
    glm::vec2 _startPosition{0.0f};
    glm::vec2 _endPosition{0.0f};
    glm::vec2 _delta{0.0f};
    glm::vec2 _velocity{0.0f};
};
