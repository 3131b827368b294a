#pragma once

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"

#include <glm/vec3.hpp>
#include <numbers>

/// The needle on the multiplier's selector: while the selector runs it shows the sweep phase on
/// its animator; once the selector stops it wobbles with a damped swing started by its last move.
class ElasticArrow : public Platform::Component {
public:
    /// Animator float that carries the sweep phase (0..1).
    static inline const int PLAY_TIME_FLOAT = Platform::Animator::StringToHash("PlayTime");

    glm::vec3 _currentVelocity{0.0f};  ///< Last movement per call, UI units.
    float _stopAmplitudeSpeed = 20.0f; ///< How fast the swing's phase turns, radians per second.
    float _stopDamping = 0.05f;        ///< Share of the swing lost per call.
    float _maxAngle = 35.0f;           ///< Degrees; also the widest swing.
    glm::vec3 _lastPosition{0.0f};     ///< UI units.
    glm::vec3 _currentPosition{0.0f};  ///< UI units.
    Platform::Ref<Platform::Animator> _animator;
    float _sinTime = std::numbers::pi_v<float> / 2.0f; ///< Phase of the swing, radians.

    /// Finds its animator and gives it the built-in sweep when the data names no controller.
    void Awake() override;
    /// Remembers where it starts, so a first stopped call has no movement to swing from.
    void Start() override;

    /// Called every frame by its owner: deltaTime in seconds, playTime the sweep phase 0..1,
    /// stoped whether the selector is frozen.
    void UpdateArrow(float deltaTime, float playTime, bool stoped);

    /// The needle's position in UI units (world position divided by the canvas scale factor).
    [[nodiscard]] glm::vec3 Position() const;
};
