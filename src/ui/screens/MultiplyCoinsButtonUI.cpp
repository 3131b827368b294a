/*
 * Turns a finger going down into OnClick while the button is switched on. The trigger's own
 * enabled flag is the only on/off state, so Enable, Disable and IsEnabled all work on it, and the
 * looped or idle clip is changed alongside. Trigger and Clips look their components up on demand,
 * which lets Enable and Disable run before Awake.
 */
#include "ui/screens/MultiplyCoinsButtonUI.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/screens/VictoryAnimations.h"

void MultiplyCoinsButtonUI::Awake() {
    Clips();
    if (Platform::UI::PointerDownTrigger* trigger = Trigger()) {
        // The listener captures this, so its id is kept for OnDestroy to remove it before the
        // object goes away.
        _pressId =
            trigger->PointerDown.AddListener([this](const Platform::UI::PointerEventData&) { Pressed(); });
    }
}

void MultiplyCoinsButtonUI::OnDestroy() {
    // Reads the stored reference instead of calling Trigger, so teardown starts no new component
    // lookup; a negative id means nothing was registered.
    if (Platform::UI::PointerDownTrigger* trigger = _trigger.Get(); trigger != nullptr && _pressId >= 0) {
        trigger->PointerDown.RemoveListener(_pressId);
    }
    _pressId = -1;
}

void MultiplyCoinsButtonUI::Enable() {
    if (Platform::UI::PointerDownTrigger* trigger = Trigger()) {
        trigger->SetEnabled(true);
    }
    VictoryAnimations::Play(Clips(), LOOP);
}

void MultiplyCoinsButtonUI::Disable() {
    if (Platform::UI::PointerDownTrigger* trigger = Trigger()) {
        trigger->SetEnabled(false);
    }
    VictoryAnimations::Play(Clips(), DEFAULT);
}

bool MultiplyCoinsButtonUI::IsEnabled() const {
    // Being const, this does not look the trigger up: it reads false until the reference is set in
    // the scene or found by Trigger.
    const Platform::UI::PointerDownTrigger* trigger = _trigger.Get();
    return trigger != nullptr && trigger->Enabled();
}

void MultiplyCoinsButtonUI::Pressed() {
    // A switched-off trigger gets no presses; the check also covers a press delivered by hand. Like any
    // button, it takes none while a group above it is not interactable (the screen still appearing).
    if (IsEnabled() && Platform::UI::CanvasGroup::AllowsInteraction(GetGameObject())) {
        OnClick.Invoke();
    }
}

Platform::UI::PointerDownTrigger* MultiplyCoinsButtonUI::Trigger() {
    if (!_trigger) {
        _trigger = GetComponent<Platform::UI::PointerDownTrigger>();
    }
    return _trigger.Get();
}

Platform::Animator* MultiplyCoinsButtonUI::Clips() {
    if (!_animation) {
        _animation = GetComponent<Platform::Animator>();
    }
    VictoryAnimations::Install(_animation.Get(), VictoryAnimations::MultiplyButton());
    return _animation.Get();
}

REFLECT_COMPONENT(MultiplyCoinsButtonUI) {
    type.Field("_trigger", &MultiplyCoinsButtonUI::_trigger)
        .Field("_animation", &MultiplyCoinsButtonUI::_animation)
        .Operation("Enable", &MultiplyCoinsButtonUI::Enable)
        .Operation("Disable", &MultiplyCoinsButtonUI::Disable);
}
