/*
 * Drives a value from 0 to 1 over several frames as a coroutine. Value owns the clock and the
 * easing, while MoveTo and ScaleTo read the starting state once, wrap it in a lambda and wait for
 * Value to finish.
 */
#include "platform/animation/Tween.h"

#include "platform/engine/Time.h"

namespace Platform {

Routine Tween::Value(std::function<void(float)> apply, TweenSettings settings) {
    float elapsed = 0.0f;
    while (elapsed < settings.Duration) {
        // The first call comes before any wait, at fraction 0. With a Duration of 0.5 and frames
        // of 0.2 seconds, the fractions before easing are 0, 0.4 and 0.8, and then the loop ends.
        apply(Evaluate(settings.Shape, settings.Duration > 0.0f ? elapsed / settings.Duration : 1.0f));
        co_await NextFrame();
        elapsed += settings.RealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    }
    // Lands on the end whatever the last frame's length or the easing gave. With a Duration of 0
    // this is the only call.
    apply(1.0f);
}

Routine Tween::MoveTo(Ref<GameObject> target, glm::vec3 to, TweenSettings settings) {
    if (!target) {
        co_return;
    }
    Transform& start = target->GetTransform();
    // Read once before the first wait, so each step is computed from a fixed start and errors do
    // not add up.
    const glm::vec3 from = settings.Local ? start.LocalPosition() : start.Position();
    // Named first: a lambda owning a Ref must not be a temporary of the co_await (see Routine.h).
    Routine move = Value(
        [target, from, to, local = settings.Local](float t) {
            // Looked up anew on each step because the object may be destroyed between frames; the
            // remaining steps then change nothing.
            if (GameObject* object = target.Get()) {
                const glm::vec3 at = from + (to - from) * t;
                local ? object->GetTransform().SetLocalPosition(at) : object->GetTransform().SetPosition(at);
            }
        },
        settings);
    co_await std::move(move);
}

Routine Tween::ScaleTo(Ref<GameObject> target, glm::vec3 to, TweenSettings settings) {
    if (!target) {
        co_return;
    }
    const glm::vec3 from = target->GetTransform().LocalScale();
    Routine scale = Value(
        [target, from, to](float t) {
            if (GameObject* object = target.Get()) {
                object->GetTransform().SetLocalScale(from + (to - from) * t);
            }
        },
        settings);
    co_await std::move(scale);
}

} // namespace Platform
