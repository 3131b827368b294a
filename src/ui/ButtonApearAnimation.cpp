/*
 * Fades a canvas group in after a real-time wait, restarting from invisible each time the
 * component is enabled. OnEnable resets the group and starts the routine; without a group nothing
 * happens.
 */
#include "ui/ButtonApearAnimation.h"

#include "frame/Configs.h"
#include "platform/engine/TypeRegistry.h"

REGISTER_COMPONENT(ButtonApearAnimation);

void ButtonApearAnimation::Awake() {
    _canvasGroup = GetComponent<Platform::UI::CanvasGroup>();
}

void ButtonApearAnimation::OnEnable() {
    Platform::UI::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr) {
        return;
    }
    group->Alpha = 0.0f;
    group->Interactable = false;
    StartRoutine(Appear());
}

Platform::Routine ButtonApearAnimation::Appear() {
    co_await Platform::WaitForSecondsRealtime(Configs::Game.Get().NoThanksButtonAppearTime);
    constexpr float STEP = 1.0f / FADE_STEPS;
    // Counting steps keeps the fade at exactly FADE_STEPS steps, free of float drift.
    int shown = 0;
    while (shown < FADE_STEPS) {
        co_await Platform::WaitForSecondsRealtime(STEP);
        Platform::UI::CanvasGroup* group = _canvasGroup.Get();
        if (group == nullptr) {
            co_return;
        }
        // Steps count only while the button is active in the hierarchy, so a hidden parent pauses
        // the fade instead of using it up.
        if (GetGameObject().ActiveInHierarchy()) {
            // This reads the alpha set by the previous step, so presses are accepted one step
            // after it passes 0.1.
            if (!group->Interactable && group->Alpha > 0.1f) {
                group->Interactable = true;
            }
            ++shown;
            group->Alpha = static_cast<float>(shown) * STEP;
        }
    }
    if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) {
        group->Alpha = 1.0f;
    }
}
