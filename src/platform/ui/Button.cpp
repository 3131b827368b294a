/*
 * Turns pointer clicks into button events and toggle changes, ignoring them while the control is
 * inactive, disabled or not interactable. A toggle's click goes through SetIsOn, which updates the
 * state and its mark before telling listeners.
 */
#include "platform/ui/Button.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

REFLECT_COMPONENT(Button) {
    type.Base<Selectable>().Field("OnClick", &Button::OnClick).Operation("Press", &Button::Press);
}

REFLECT_COMPONENT(Toggle) {
    type.Base<Selectable>()
        .Field("IsOn", &Toggle::IsOn)
        .Field("Checkmark", &Toggle::Checkmark)
        .Field("OnValueChanged", &Toggle::OnValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Invoke();
    }
}

void Toggle::Start() {
    // Brings the mark in line with the initial IsOn, which no setter has announced.
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!IsOn);
    }
}

void Toggle::SetIsOn(bool on) {
    // An unchanged value stops here, so a listener that sets the same value again does not loop.
    if (on == IsOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    IsOn = on;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    // The mark is optional; a toggle without one still changes state.
    if (Graphic* mark = Checkmark.Get()) {
        mark->SetEnabled(IsOn);
    }
}

} // namespace Platform::UI
