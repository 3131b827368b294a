/*
 * Hands the animator an offset once in Awake and, if a delay is set, switches it off for that many
 * real seconds after one frame.
 */
#include "mechanics/motion/AnimationOffset.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeRegistry.h"

void AnimationOffset::Awake() {
    _animator = GetComponent<Platform::Animator>();
    if (_animator == nullptr) {
        return;
    }
    float offset = 0.0f;
    // A custom offset wins over a random one. _randomOffset is only a switch: 0.3 still draws from
    // the full range of 0 to 1.
    if (_customOffset > 0.0f) {
        offset = _customOffset;
    } else if (_randomOffset > 0.0f) {
        offset = Platform::Random::Range(0.0f, 1.0f);
    }
    _animator->SetFloat(OFFSET_FLOAT, offset);
    if (_startDelay > 0.0f) {
        StartRoutine(DelayRoutine());
    }
}

Platform::Routine AnimationOffset::DelayRoutine() {
    co_await Platform::WaitForFrames(1);
    if (_animator != nullptr) {
        _animator->SetEnabled(false);
    }
    co_await Platform::WaitForSecondsRealtime(_startDelay);
    // Tested again because the animator may have gone during the wait.
    if (_animator != nullptr) {
        _animator->SetEnabled(true);
    }
}

REFLECT_COMPONENT(AnimationOffset) {
    type.Field("_customOffset", &AnimationOffset::_customOffset)
        .Field("_randomOffset", &AnimationOffset::_randomOffset)
        .Field("_startDelay", &AnimationOffset::_startDelay);
}
