/*
 * Swings a door between its closed and open rotations. Open, Close and Toggle only set _target;
 * FixedUpdate moves _openness toward it and Pose turns that into a rotation, so a door reversed
 * halfway swings back from where it is.
 */
#include "mechanics/HingedDoor.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

void HingedDoor::Awake() {
    _body = GetComponent<Platform::Rigidbody>();
    _closed = GetTransform().Rotation();
    _openness = _target = StartOpen ? 1.0f : 0.0f;
    // Not in the physics world yet: the transform places the body when it joins.
    GetTransform().SetRotation(glm::angleAxis(glm::radians(OpenAngle * _openness), glm::vec3(0, 0, 1)) *
                               _closed);
}

void HingedDoor::FixedUpdate() {
    // Exact comparison works because min and max below land on the target itself.
    if (_openness == _target) {
        return;
    }
    const float span = std::abs(OpenAngle);
    // At 180 degrees per second, a 0.02 s step is 3.6 of 90 degrees, or 0.04 of the swing. A zero
    // angle finishes in one step.
    const float step = span > 0.0f ? Speed * Platform::Time::FixedDeltaTime() / span : 1.0f;
    _openness =
        _target > _openness ? std::min(_openness + step, _target) : std::max(_openness - step, _target);
    Pose();
}

void HingedDoor::Pose() {
    const glm::quat turn = glm::angleAxis(glm::radians(OpenAngle * _openness), glm::vec3(0.0f, 0.0f, 1.0f));
    // The turn stands on the left, so it is about the world z axis however the closed door is
    // rotated.
    const glm::quat rotation = turn * _closed;
    Platform::Rigidbody* body = _body.Get();
    if (body != nullptr && body->IsKinematic) {
        body->MoveRotation(rotation);
    } else {
        GetTransform().SetRotation(rotation);
    }
}

REFLECT_COMPONENT(HingedDoor) {
    type.Field("OpenAngle", &HingedDoor::OpenAngle)
        .Field("Speed", &HingedDoor::Speed)
        .Field("StartOpen", &HingedDoor::StartOpen)
        .Operation("Open", &HingedDoor::Open)
        .Operation("Close", &HingedDoor::Close)
        .Operation("Toggle", &HingedDoor::Toggle);
}
