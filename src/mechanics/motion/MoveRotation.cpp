/*
 * Turns the object toward one key rotation after another at a fixed angular speed. Start builds
 * the keys from the authored angles, FixedUpdate makes the turn and rests on arrival, and
 * NextTarget picks the next key by Mode. Until Start has run, _moving is false and nothing turns.
 */
#include "mechanics/motion/MoveRotation.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

void MoveRotation::Start() {
    _body = GetComponent<Platform::Rigidbody>();
    const glm::quat start = GetTransform().LocalRotation();
    _keys = {start};
    for (const glm::vec3& euler : Rotations) {
        // Relative to the start, not to the key before: 30 and then 60 degrees about one axis
        // leave the second key 60 from the start, not 90.
        _keys.push_back(start * glm::quat(glm::radians(euler)));
    }
    _moving = _keys.size() > 1;
    _target = _moving ? 1 : 0;
}

void MoveRotation::FixedUpdate() {
    if (!_moving) {
        return;
    }
    const float dt = Platform::Time::FixedDeltaTime();
    if (_restLeft > 0.0f) {
        _restLeft -= dt;
        return;
    }
    Platform::Transform& transform = GetTransform();
    const glm::quat from = transform.LocalRotation();
    const glm::quat to = _keys[static_cast<std::size_t>(_target)];
    const float left = glm::degrees(glm::angle(glm::inverse(from) * to));
    const float step = std::max(Speed, 0.0f) * dt;
    // At 45 degrees per second and a 0.02 s step, one call turns 0.9 degrees; with 9 left, that is
    // a slerp by 0.1.
    const glm::quat next = left <= step || left <= 1e-4f ? to : glm::slerp(from, to, step / left);
    // next is a local rotation, which equals the world rotation only on an object without a
    // parent; a child is turned through its transform.
    if (_body != nullptr && _body->IsKinematic && transform.Parent() == nullptr) {
        _body->MoveRotation(next);
    } else {
        transform.SetLocalRotation(next);
    }
    if (left <= step) {
        _restLeft = WaitAtRotations;
        NextTarget();
    }
}

void MoveRotation::NextTarget() {
    const int last = static_cast<int>(_keys.size()) - 1;
    switch (Mode) {
    case PathMode::Loop:
        _target = (_target + 1) % (last + 1);
        break;
    case PathMode::PingPong:
        // With keys 0 to 2 and target 2, one more would be 3, so the direction flips and the
        // target becomes 1.
        if (_target + _direction > last || _target + _direction < 0) {
            _direction = -_direction;
        }
        _target += _direction;
        break;
    case PathMode::Once:
        if (_target == last) {
            _moving = false;
        } else {
            ++_target;
        }
        break;
    }
}

REFLECT_COMPONENT(MoveRotation) {
    type.Field("Rotations", &MoveRotation::Rotations)
        .Field("Speed", &MoveRotation::Speed)
        .Field("Mode", &MoveRotation::Mode)
        .Field("WaitAtRotations", &MoveRotation::WaitAtRotations);
}
