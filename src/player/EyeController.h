#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class GameObject;
} // namespace Platform

/// A cartoon eye: turns so its pupil looks at a target and scales the pupil by a 0..100 size.
class EyeController final : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> target; ///< What the eye looks at; none keeps the last look.
    float pupilSize = 100.0f;                   ///< Pupil size on a 0..100 scale, clamped each frame.
    float minSize = 0.2f;                       ///< Pupil scale at size 0.
    float maxSize = 0.5f;                       ///< Pupil scale at size 100.
    float xEye = 0.0f;                          ///< Sideways look offset, -1..1.
    float yEye = 0.0f;                          ///< Up/down look offset, -1..1 (-1 looks straight down).
    float Angle = 25.0f;                        ///< Degrees the eye turns for an offset of 1.
    float PupilCenterLerp = 0.0f;               ///< Share of the look pulled back to centre each frame, 0..1.
    bool LookToCenter = false;                  ///< Looks straight ahead while set.
    Platform::Ref<Platform::GameObject> pupil;  ///< The pupil; the first child when not authored.

    void Start() override;
    void Update() override;

    /// Runs one frame of the eye for a frame of seconds.
    void Step(float seconds);
    /// Moves the pupil size toward goal (0..100, clamped by the next Step) as one frame of seconds does.
    void EasePupilToward(float goal, float seconds);

private:
    void AimAtTarget();
};
