#pragma once

#include "platform/animation/Ease.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

#include <functional>

namespace Platform {

/// What a tween moves and how; start it with Component::StartRoutine(Tween::Run(...)).
struct TweenSettings {
    float Duration = 0.5f; ///< Seconds (game time, or real time with RealTime).
    Ease Shape = Ease::OutElastic;
    bool RealTime = false;
    bool Local = false; ///< Move the local position instead of the world position.
};

/// Routines that move transforms or drive values over time.
class Tween {
public:
    /// Moves the object's position to the target; ends at once if the object is destroyed.
    static Routine MoveTo(Ref<GameObject> target, glm::vec3 to, TweenSettings settings = {});
    /// Scales the object to the target local scale.
    static Routine ScaleTo(Ref<GameObject> target, glm::vec3 to, TweenSettings settings = {});
    /// Calls apply with the eased fraction each frame, ending with exactly 1.
    static Routine Value(std::function<void(float)> apply, TweenSettings settings = {});
};

} // namespace Platform
