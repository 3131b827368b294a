/*
 * Folds a button group by moving one progress value, _t, between 0 (closed) and 1 (open). Toggle
 * only flips the direction; Update turns _t into spacing, opacity and clickability, so a toggle
 * halfway reverses from where the group stands.
 */
#include "debug/ButtonsDropdown.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>

void ButtonsDropdown::Awake() {
    if (Platform::UI::Button* button = _button.Get()) {
        button->OnClick.AddListener([self = Platform::Ref<ButtonsDropdown>(this)] {
            if (ButtonsDropdown* dropdown = self.Get()) {
                dropdown->Toggle();
            }
        });
    }
}

void ButtonsDropdown::Update() {
    if (Platform::UI::VerticalLayoutGroup* group = _group.Get()) {
        // With the default spacings, a curve value of 0.5 gives -80 + 100 * 0.5 = -30.
        group->Spacing = _closeSpacing + (_openSpacing - _closeSpacing) * _spacingCurve.Evaluate(_t);
    }
    if (Platform::UI::CanvasGroup* canvas = _canvasGroup.Get()) {
        canvas->Alpha = _alphaCurve.Evaluate(_t);
        canvas->BlocksRaycasts = canvas->Alpha > 0.5f;
        canvas->Interactable = canvas->BlocksRaycasts;
    }
    // A duration of zero or less gives a step of 1, which finishes in one frame instead of
    // dividing by zero.
    const float step = _duration > 0.0f ? Platform::Time::DeltaTime() / _duration : 1.0f;
    _t = std::clamp(_t + (_isOpen ? step : -step), 0.0f, 1.0f);
}

// Drops straight to closed without animating; the next Update applies it to the group.
void ButtonsDropdown::OnDisable() {
    _isOpen = false;
    _t = 0.0f;
}

REFLECT_COMPONENT(ButtonsDropdown) {
    type.Field("_button", &ButtonsDropdown::_button)
        .Field("_group", &ButtonsDropdown::_group)
        .Field("_canvasGroup", &ButtonsDropdown::_canvasGroup)
        .Field("_openSpacing", &ButtonsDropdown::_openSpacing)
        .Field("_closeSpacing", &ButtonsDropdown::_closeSpacing)
        .Field("_spacingCurve", &ButtonsDropdown::_spacingCurve)
        .Field("_alphaCurve", &ButtonsDropdown::_alphaCurve)
        .Field("_duration", &ButtonsDropdown::_duration)
        .Operation("Toggle", &ButtonsDropdown::Toggle);
}
