#pragma once

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"

/// A fold-out group of buttons: its button opens and closes it, spacing and opacity following curves.
class ButtonsDropdown : public Platform::Component {
public:
    Platform::Ref<Platform::UI::Button> _button;
    Platform::Ref<Platform::UI::VerticalLayoutGroup> _group;
    Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
    float _openSpacing = 20.0f;   ///< UI units.
    float _closeSpacing = -80.0f; ///< UI units.
    Platform::AnimationCurve _spacingCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Platform::AnimationCurve _alphaCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float _duration = 1.0f; ///< Seconds of game time from closed to open.

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// Opens a closed group, closes an open one.
    void Toggle() { _isOpen = !_isOpen; }
    [[nodiscard]] bool IsOpen() const { return _isOpen; }
    [[nodiscard]] float Progress() const { return _t; }

private:
    bool _isOpen = false;
    float _t = 0.0f;
};
