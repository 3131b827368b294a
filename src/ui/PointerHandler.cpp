#include "ui/PointerHandler.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>

REFLECT_COMPONENT(PointerHandler) {
    type.Field("OnScrollEvent", &PointerHandler::OnScrollEvent);
}

void PointerHandler::OnEnable() {
    _velocity = glm::vec2(0.0f);
}

void PointerHandler::OnBeginDrag(Platform::UI::PointerEventData& event) {
    _drag = true;
    // Where the finger came down: the drag threshold has already been crossed by now.
    _startPosition = event.PressPosition;
    _endPosition = event.Position;
}

void PointerHandler::OnDrag(Platform::UI::PointerEventData& event) {
    _delta = event.Delta;
    // The drag's direction so far, from its start to where the finger is now.
    _endPosition = event.Position;
    OnScrollEvent.Invoke({-_delta.x, _delta.y});
}

void PointerHandler::OnEndDrag(Platform::UI::PointerEventData& event) {
    _drag = false;
    _endPosition = event.Position;
}

void PointerHandler::LateUpdate() {
    if (_drag) {
        const glm::vec2 direction = _endPosition - _startPosition;
        const float length = glm::length(direction);
        _velocity = length > 0.0f ? direction / length * glm::abs(_delta) : glm::vec2(0.0f);
        return;
    }
    // Critically damped decay towards zero with a smoothing time of 2 s; the factor stays
    // non-negative so a long frame cannot flip the direction.
    const float dt = Platform::Time::DeltaTime();
    const float decay =
        std::max(0.0f, 1.0f - 2.0f * dt) / (1.0f + dt + 0.48f * dt * dt + 0.235f * dt * dt * dt);
    _velocity *= decay;
    OnScrollEvent.Invoke({-_velocity.x, _velocity.y});
}
