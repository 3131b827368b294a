/*
 * Tracks whether a control is pressed and fades its graphic's tint to match. Pointer events only
 * change the pressed flag; Update derives the wanted colour from it and from IsInteractable each
 * frame, so a change in either shows without any notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Platform::UI {

REFLECT_COMPONENT(Selectable) {
    type.Field("Interactable", &Selectable::Interactable)
        .Field("TargetGraphic", &Selectable::TargetGraphic)
        .Field("NormalColor", &Selectable::NormalColor)
        .Field("PressedColor", &Selectable::PressedColor)
        .Field("DisabledColor", &Selectable::DisabledColor)
        .Field("FadeDuration", &Selectable::FadeDuration);
}

void Selectable::Awake() {
    if (!TargetGraphic) {
        TargetGraphic = GetComponent<Graphic>();
    }
}

// Sets the tint at once, so a control doesn't fade in from an old colour.
void Selectable::OnEnable() {
    if (Graphic* target = TargetGraphic.Get()) {
        target->Tint = StateColor();
    }
}

void Selectable::OnDisable() {
    // A release may not arrive while disabled, so the press is dropped here.
    _pressed = false;
    if (Graphic* target = TargetGraphic.Get()) {
        target->Tint = NormalColor;
    }
}

bool Selectable::IsInteractable() const {
    return Interactable && _groups.AllowsInteraction(GetGameObject());
}

glm::vec4 Selectable::StateColor() const {
    // Tested first, so a control disabled during a press shows DisabledColor.
    if (!IsInteractable()) {
        return DisabledColor;
    }
    return _pressed ? PressedColor : NormalColor;
}

void Selectable::Update() {
    Graphic* target = TargetGraphic.Get();
    if (target == nullptr) {
        return;
    }
    const glm::vec4 wanted = StateColor();
    if (FadeDuration <= 0.0f) {
        target->Tint = wanted;
        return;
    }
    // Move at a rate that would cover a full change in FadeDuration.
    const float step = Time::UnscaledDeltaTime() / FadeDuration;
    // With FadeDuration 0.1 and a frame of 0.02 s, each channel moves by at most 0.2.
    for (int i = 0; i < 4; ++i) {
        target->Tint[i] = Mathf::MoveTowards(target->Tint[i], wanted[i], step);
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        _pressed = true;
    }
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
}

} // namespace Platform::UI
