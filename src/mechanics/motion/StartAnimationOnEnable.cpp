/*
 * Restarts an animator state each time the object is enabled, through the Animator that Awake
 * fetched from the same object; without an Animator or a state name, enabling does nothing.
 */
#include "mechanics/motion/StartAnimationOnEnable.h"

#include "platform/animation/Animator.h"
#include "platform/engine/TypeRegistry.h"

void StartAnimationOnEnable::Awake() {
    _animation = GetComponent<Platform::Animator>();
}

void StartAnimationOnEnable::OnEnable() {
    if (_animation == nullptr) {
        return;
    }
    // Jumping to the state's start leaves whatever else was playing.
    const std::string state = State.empty() ? _animation->CurrentStateName() : State;
    if (!state.empty()) {
        _animation->Play(state, 0.0f);
    }
}

REFLECT_COMPONENT(StartAnimationOnEnable) {
    type.Field("State", &StartAnimationOnEnable::State);
}
