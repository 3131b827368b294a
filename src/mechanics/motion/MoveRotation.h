#pragma once

#include "mechanics/MovePosition.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Rigidbody;
}

/// Turns its object through authored rotations, through its kinematic body when it has one, so
/// a swinging bar or a tipping board pushes what it meets.
class MoveRotation final : public Platform::Component {
public:
    std::vector<glm::vec3> Rotations; ///< Euler angles after the start, relative to it; degrees.
    float Speed = 45.0f;              ///< Degrees per second of game time.
    PathMode Mode = PathMode::PingPong;
    float WaitAtRotations = 0.0f; ///< Game seconds it rests at each rotation it reaches.

    void Start() override;
    void FixedUpdate() override;

    /// Index of the rotation it is turning toward (0 is the start).
    [[nodiscard]] int Target() const { return _target; }

private:
    void NextTarget();

    Platform::Ref<Platform::Rigidbody> _body;
    std::vector<glm::quat> _keys; ///< Local rotations, the start first.
    int _target = 0;
    int _direction = 1;
    bool _moving = false;
    float _restLeft = 0.0f;
};
