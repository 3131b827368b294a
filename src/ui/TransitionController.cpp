/*
 * Fades a full-screen image in and out by its alpha. Show runs one half of this, while Transition
 * runs both with a callback between them. The image is enabled before it darkens and disabled
 * after it has cleared, so it is active for the whole fade.
 */
#include "ui/TransitionController.h"

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(TransitionController) {
    type.Field("TransitionImage", &TransitionController::TransitionImage);
}

void TransitionController::Awake() {
    SetImageEnabled(false);
    SetTransitionImageAlpha(0.0f);
}

void TransitionController::SetImageEnabled(bool enabled) {
    if (Platform::UI::Image* image = TransitionImage.Get()) {
        image->SetEnabled(enabled);
    }
}

void TransitionController::SetTransitionImageAlpha(float alpha) {
    if (Platform::UI::Image* image = TransitionImage.Get()) {
        image->Color.a = alpha;
    }
}

float TransitionController::Alpha() const {
    const Platform::UI::Image* image = TransitionImage.Get();
    return image != nullptr ? image->Color.a : 0.0f;
}

bool TransitionController::Covering() const {
    const Platform::UI::Image* image = TransitionImage.Get();
    return image != nullptr && image->Enabled();
}

Platform::Routine TransitionController::Fade(float target, float duration) {
    // Starting from the present alpha avoids a jump when the image is already partly faded: from
    // 0.4 to 1, the halfway value is 0.7.
    const float start = Alpha();
    // A zero or negative duration would make the step infinite (and NaN on a zero-length frame).
    if (duration > 0.0f) {
        const float step = 1.0f / duration;
        float t = 0.0f;
        while (t < 1.0f) {
            t += step * Platform::Time::UnscaledDeltaTime();
            SetTransitionImageAlpha(Platform::Mathf::Lerp(start, target, t));
            co_await Platform::NextFrame();
        }
    }
    // Lands exactly on the target, since the last step can carry t past 1; with no duration this
    // is the whole fade.
    SetTransitionImageAlpha(target);
}

Platform::Routine TransitionController::Show(bool show, float duration) {
    if (show) {
        SetImageEnabled(true);
        co_await Fade(1.0f, duration);
    } else {
        co_await Fade(0.0f, duration);
        SetImageEnabled(false);
    }
}

void TransitionController::Transition(std::function<void()> callback, float duration) {
    StartRoutine(TransitionRoutine(std::move(callback), duration));
}

// The duration applies to each half, so 0.5 s gives about one second in all. The callback runs at
// full alpha, and the second fade waits until it returns.
Platform::Routine TransitionController::TransitionRoutine(std::function<void()> callback, float duration) {
    SetImageEnabled(true);
    co_await Fade(1.0f, duration);
    if (callback) {
        callback();
    }
    co_await Fade(0.0f, duration);
    SetImageEnabled(false);
}
