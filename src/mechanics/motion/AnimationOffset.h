#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Platform {
class Animator;
}

/// Starts identical animated objects out of step: an offset into the animation and a delay.
class AnimationOffset final : public Platform::Component {
public:
    static constexpr const char* OFFSET_FLOAT = "Animation_Offset";

    float _customOffset = -1.0f; ///< Used when above 0.
    float _randomOffset = 1.0f;  ///< Above 0: a random offset in [0, 1].
    float _startDelay = -1.0f;   ///< Above 0: real seconds the animator waits before it plays.

    void Awake() override;

private:
    Platform::Routine DelayRoutine();

    Platform::Ref<Platform::Animator> _animator;
};
