#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace UI {

/// A star of the interface with a number on it; going inactive it shrinks away along a curve.
class StarElement final : public Platform::Component {
public:
    Platform::Ref<Platform::UI::Image> _image;
    Platform::Ref<Platform::UI::Text> _textMesh;
    Platform::AnimationCurve _curve =
        Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f); ///< Fade progress by seconds.

    /// Shows the star at once, or starts its fade; nothing when it is already in that state.
    void SetActive(bool active);
    /// The number on the star, in decimal.
    void SetNumber(int number);
    void SetFadeCurve(const Platform::AnimationCurve& curve) { _curve = curve; }

    [[nodiscard]] bool Active() const { return _active; }

private:
    Platform::Routine Fade();
    void SetScale(float scale);
    void SetShown(bool shown);

    bool _active = false;
    Platform::RoutineHandle _fade;
};

} // namespace UI
