/*
 * Hides a canvas group, waits, then raises its opacity to 1 frame by frame. Awake settles which
 * group is used, OnEnable hides it and starts the Appear routine, and SetAlpha ties opacity and
 * interactability together so that they change in the same call.
 */
#include "ui/screens/ScreenAppearAnimation.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>

void ScreenAppearAnimation::Awake() {
    if (!_canvasGroup) {
        _canvasGroup = GetComponent<Platform::UI::CanvasGroup>();
    }
}

void ScreenAppearAnimation::OnEnable() {
    // With no group there is nothing to fade, and HasAppeared answers true so that a caller is not
    // kept waiting.
    if (!_canvasGroup) {
        return;
    }
    SetAlpha(0.0f);
    StartRoutine(Appear());
}

bool ScreenAppearAnimation::HasAppeared() const {
    const Platform::UI::CanvasGroup* group = _canvasGroup.Get();
    return group == nullptr || group->Alpha >= 1.0f;
}

Platform::Routine ScreenAppearAnimation::Appear() {
    // Real time: the beat is for the player's eyes, whatever the game's time scale.
    co_await Platform::WaitForSecondsRealtime(DelaySeconds);
    float alpha = 0.0f;
    while (alpha < 1.0f) {
        // A fade time of zero or less jumps straight to opaque instead of dividing by it. At 0.3
        // s, a frame of 0.03 s adds 0.1.
        alpha = FadeSeconds > 0.0f ? alpha + Platform::Time::UnscaledDeltaTime() / FadeSeconds : 1.0f;
        SetAlpha(std::min(alpha, 1.0f));
        // The step that reaches 1 ends the routine without waiting for another frame.
        if (alpha < 1.0f) {
            co_await Platform::NextFrame();
        }
    }
}

void ScreenAppearAnimation::SetAlpha(float alpha) {
    if (Platform::UI::CanvasGroup* group = _canvasGroup.Get()) {
        group->Alpha = alpha;
        group->Interactable = alpha > INTERACTABLE_ALPHA;
    }
}

REFLECT_COMPONENT(ScreenAppearAnimation) {
    type.Field("_canvasGroup", &ScreenAppearAnimation::_canvasGroup)
        .Field("DelaySeconds", &ScreenAppearAnimation::DelaySeconds)
        .Field("FadeSeconds", &ScreenAppearAnimation::FadeSeconds);
}
