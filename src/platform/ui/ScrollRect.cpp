/*
 * Scrolls content inside a viewport by changing the content's anchored position. A drag records
 * where the pointer and the content started, each drag event places the content from those two
 * points, and LateUpdate takes over between drags with the spring or inertia. ContentBounds and
 * ViewBounds put both rectangles in the viewport's local space, and CalculateOffset compares them
 * to find how far the content is past an edge. One velocity serves both phases: it is estimated
 * while dragging and spent after release.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Platform::UI {
namespace {

// The constant exists so that its initialiser registers the names during static initialisation.
const bool registeredMovement = [] {
    RegisterEnumNames<MovementType>({{"Unrestricted", MovementType::Unrestricted},
                                     {"Elastic", MovementType::Elastic},
                                     {"Clamped", MovementType::Clamped}});
    return true;
}();

// Past the edge, elastic content follows the finger less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Guards the division below; an empty view allows no stretch.
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result nears viewSize without reaching it: with a view of 100, a pull of 100 gives (1 -
    // 1 / 1.55) * 100, about 35.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

} // namespace

REFLECT_COMPONENT(ScrollRect) {
    type.Field("Content", &ScrollRect::Content)
        .Field("Viewport", &ScrollRect::Viewport)
        .Field("Horizontal", &ScrollRect::Horizontal)
        .Field("Vertical", &ScrollRect::Vertical)
        .Field("Movement", &ScrollRect::Movement)
        .Field("Elasticity", &ScrollRect::Elasticity)
        .Field("Inertia", &ScrollRect::Inertia)
        .Field("DecelerationRate", &ScrollRect::DecelerationRate);
}

// Clears a drag or speed left from before the component was disabled, so the content doesn't start
// off moving.
void ScrollRect::OnEnable() {
    _velocity = glm::vec2(0.0f);
    _dragging = false;
}

RectTransform& ScrollRect::ViewRect() {
    if (RectTransform* view = Viewport.Get()) {
        return *view;
    }
    return RectTransform::Require(GetGameObject());
}

Rect ScrollRect::ViewBounds() {
    return ViewRect().GetRect();
}

Rect ScrollRect::ContentBounds() {
    RectTransform* content = Content.Get();
    if (content == nullptr) {
        return {};
    }
    RectTransform& view = ViewRect();
    // Content corners brought into the viewport's local space.
    const auto corners = content->WorldCorners();
    const glm::mat4 toView = view.GetTransform().WorldToLocalMatrix();
    // Starting from the infinities lets the first corner set both limits. Using the corners gives
    // an enclosing box even when the content is rotated against the view.
    glm::vec2 lo(INFINITY);
    glm::vec2 hi(-INFINITY);
    for (const glm::vec3& corner : corners) {
        const glm::vec2 p(toView * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Rect bounds{lo, hi - lo};
    // Content smaller than the view counts as view-sized around its pivot, so it rests at its start.
    const Rect viewBounds = view.GetRect();
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = viewBounds.Size[axis] - bounds.Size[axis];
        if (missing > 0.0f) {
            // The pivot decides which side gets the padding: with a view of 100, content of 60 and
            // a pivot of 1, Min drops by 40 and the upper edge stays put.
            bounds.Min[axis] -= missing * content->Pivot[axis];
            bounds.Size[axis] += missing;
        }
    }
    return bounds;
}

// Tests the bounds as if shifted by delta and moves nothing itself. With a view of 0 to 100,
// content at 20 to 220 gives -20, and content at -150 to 50 gives 50.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
    if (Movement == MovementType::Unrestricted || !Content) {
        return glm::vec2(0.0f);
    }
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    const glm::vec2 lo = content.Min + delta;
    const glm::vec2 hi = content.Max() + delta;
    glm::vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisMask()[axis] == 0.0f) {
            continue;
        }
        const float minOffset = view.Min[axis] - lo[axis];
        const float maxOffset = view.Max()[axis] - hi[axis];
        // ContentBounds pads content to at least the view's size, so a gap can show at just one
        // end of an axis. The tolerance keeps rounding from counting as a gap.
        if (minOffset < -0.001f) {
            offset[axis] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 anchored) {
    RectTransform* content = Content.Get();
    if (content == nullptr) {
        return;
    }
    const glm::vec2 mask = AxisMask();
    // An axis that is switched off keeps its current value. Recalculate follows because OnDrag and
    // LateUpdate measure the content again right after.
    content->AnchoredPosition = anchored * mask + content->AnchoredPosition * (1.0f - mask);
    content->Recalculate();
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    // From where the finger came down, so the content stays under it despite the drag threshold.
    if (!Content || !ViewRect().ScreenPointToLocalPoint(event.PressPosition, _pointerStart)) {
        return;
    }
    _dragging = true;
    _velocity = glm::vec2(0.0f);
    _contentStart = Content->AnchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    glm::vec2 pointer;
    if (!_dragging || !ViewRect().ScreenPointToLocalPoint(event.Position, pointer)) {
        return;
    }
    // Built from the start points and not from the last event, so edge corrections don't add up
    // over the drag.
    glm::vec2 position = _contentStart + (pointer - _pointerStart);
    SetContentPosition(position);
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (offset != glm::vec2(0.0f)) {
        if (Movement == MovementType::Clamped) {
            position += offset;
        } else if (Movement == MovementType::Elastic) {
            const Rect view = ViewBounds();
            for (int axis = 0; axis < 2; ++axis) {
                if (offset[axis] != 0.0f) {
                    // Takes the content back to the edge, then lets it out by the damped amount:
                    // 100 past the lower edge of a 100 view has offset -100 and ends about 35 past
                    // it.
                    position[axis] =
                        position[axis] + offset[axis] - RubberDelta(offset[axis], view.Size[axis]);
                }
            }
        }
        SetContentPosition(position);
    }
}

// Leaves the velocity alone, so LateUpdate carries on from the last estimate.
void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content.Get();
    if (content == nullptr) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (Movement == MovementType::Elastic && offset[axis] != 0.0f) {
                // The spring starts with the speed the content already had, so a fling can run
                // past the edge before it is pulled back.
                float speed = _velocity[axis];
                position[axis] =
                    Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, Elasticity, dt);
                _velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (Inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135, a speed of
                // 1000 falls to 135 after a second, however many frames that took.
                _velocity[axis] *= std::pow(DecelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1.0f) {
                    _velocity[axis] = 0.0f;
                }
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (Movement == MovementType::Clamped) {
            // The content must be placed first, as CalculateOffset reads its actual bounds.
            SetContentPosition(position);
            const glm::vec2 hit = CalculateOffset(glm::vec2(0.0f));
            for (int axis = 0; axis < 2; ++axis) {
                if (hit[axis] != 0.0f) {
                    _velocity[axis] = 0.0f; // stopped by the edge
                }
            }
            position += hit;
        }
        SetContentPosition(position);
    }
    if (_dragging && Inertia && dt > 0.0f) {
        const glm::vec2 moved = (content->AnchoredPosition - _previousPosition) / dt;
        // Blending keeps one uneven frame from deciding the fling: a frame of 0.02 s counts for a
        // fifth, and one of 0.1 s or more replaces the old value.
        _velocity = glm::mix(_velocity, moved, std::min(1.0f, dt * 10.0f));
    }
    // Recorded on idle frames too, so a new drag measures just its own movement.
    _previousPosition = content->AnchoredPosition;
}

glm::vec2 ScrollRect::NormalizedPosition() {
    const Rect content = ContentBounds();
    const Rect view = ViewBounds();
    glm::vec2 result(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size[axis] - view.Size[axis];
        if (hidden > 0.001f) {
            // With a view of 0 to 100 and content at -50 to 250, 200 is hidden and the result is
            // 50 / 200 = 0.25. Content pulled past an edge gives a value outside 0 to 1.
            result[axis] = (view.Min[axis] - content.Min[axis]) / hidden;
        } else {
            result[axis] = view.Min[axis] > content.Min[axis] + 0.001f ? 1.0f : 0.0f;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* content = Content.Get();
    if (content == nullptr) {
        return;
    }
    const Rect bounds = ContentBounds();
    const Rect view = ViewBounds();
    glm::vec2 anchored = content->AnchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = bounds.Size[axis] - view.Size[axis];
        // Inverse of NormalizedPosition: with 200 hidden, 0.25 wants the content's Min 50 below
        // the view's.
        const float wantedMin = view.Min[axis] - Mathf::Clamp01(position[axis]) * hidden;
        anchored[axis] += wantedMin - bounds.Min[axis];
    }
    content->AnchoredPosition = anchored;
    content->Recalculate();
    // Otherwise inertia would carry the content away from the place just set.
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

} // namespace Platform::UI
