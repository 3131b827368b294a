#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"

namespace Platform::UI {

class RectTransform;

/// What happens when content is dragged past its edges.
enum class MovementType { Unrestricted, Elastic, Clamped };

/// A viewport over larger content that a finger drags; it keeps moving after release (inertia)
/// and stays within the content's edges (clamped) or springs back to them (elastic).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport; ///< Null: this element.
    bool Horizontal = false;
    bool Vertical = true;
    MovementType Movement = MovementType::Clamped;
    float Elasticity = 0.1f; ///< Seconds the spring takes to pull elastic content back.
    bool Inertia = true;
    float DecelerationRate = 0.135f; ///< Fraction of the speed left after one second.

    void OnEnable() override;
    void LateUpdate() override;

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    /// Scroll position per axis: 0 shows the left/bottom end of the content, 1 the right/top end.
    [[nodiscard]] glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    void SetVerticalNormalizedPosition(float value);
    /// UI units per second the content moves at.
    [[nodiscard]] glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    /// Stops the content where it is.
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    [[nodiscard]] bool IsDragging() const { return _dragging; }

    /// Content rectangle in the viewport's local units, and the viewport's own rectangle.
    [[nodiscard]] Rect ContentBounds();
    [[nodiscard]] Rect ViewBounds();
    /// How far content must move to sit within the view (zero when it does).
    [[nodiscard]] glm::vec2 CalculateOffset(glm::vec2 delta);

private:
    RectTransform& ViewRect();
    void SetContentPosition(glm::vec2 anchored);
    [[nodiscard]] glm::vec2 AxisMask() const { return {Horizontal ? 1.0f : 0.0f, Vertical ? 1.0f : 0.0f}; }

    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _velocity{0.0f};
    glm::vec2 _previousPosition{0.0f};
    glm::vec2 _springVelocity{0.0f};
};

} // namespace Platform::UI
