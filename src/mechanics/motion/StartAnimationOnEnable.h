#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Platform {
class Animator;
}

/// Plays its object's animation from the start every time the object is enabled.
class StartAnimationOnEnable final : public Platform::Component {
public:
    std::string State; ///< The animator state to play; its current state when empty.

    void Awake() override;
    void OnEnable() override;

private:
    Platform::Ref<Platform::Animator> _animation;
};
