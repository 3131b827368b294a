/*
 * Blows bodies along the fan's forward axis. The trigger callbacks maintain the list of bodies,
 * and FixedUpdate asks ForceAt for each one's push at its current position, so the push changes as
 * the body drifts. Update only spins the blades.
 */
#include "mechanics/Fan.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

Platform::BoxCollider* Fan::Borders() {
    // Looked up on first use and again if the reference has become empty.
    if (_borders.Get() == nullptr) {
        _borders = GetComponent<Platform::BoxCollider>();
    }
    return _borders.Get();
}

glm::vec3 Fan::ForceAt(glm::vec3 position) {
    Platform::BoxCollider* box = Borders();
    if (!_on || box == nullptr) {
        return glm::vec3(0.0f);
    }
    const Platform::Transform& transform = GetTransform();
    // Half the box's depth along local z; the rotation below carries both face centres into the
    // world.
    const glm::vec3 halfDepth(0.0f, 0.0f, box->Size.z / 2.0f);
    // The box's own size, not scaled: the reach is what the designer typed.
    const glm::vec3 back = transform.Position() + transform.Rotation() * (box->Center - halfDepth);
    const glm::vec3 front = transform.Position() + transform.Rotation() * (box->Center + halfDepth);
    const float reach = glm::length(front - back);
    // A box without depth would divide by zero below.
    if (reach <= 0.0f) {
        return glm::vec3(0.0f);
    }
    // The distance is measured in a straight line from the centre of the back face, so a body off
    // the axis also gets less. With a reach of 4 m, a body 1 m away has n = 0.75 and gets 3 + 0.75
    // * 7 = 8.25 N at the default forces.
    const float n = std::clamp(1.0f - glm::length(position - back) / reach, 0.0f, 1.0f);
    return transform.Forward() * (_minPushingForce + n * (_maxPushingForce - _minPushingForce));
}

void Fan::FixedUpdate() {
    if (!_on) {
        return;
    }
    _rigidsList.ForEach([this](Platform::Rigidbody& body) { body.AddForce(ForceAt(body.Position())); });
}

void Fan::Update() {
    if (Platform::GameObject* blades = _blades.Get(); blades != nullptr && _on) {
        Platform::Transform& t = blades->GetTransform();
        const float angle = glm::radians(_bladeSpeed * Platform::Time::DeltaTime());
        // Multiplying on the right turns the blades about their own z axis: 720 degrees per second
        // over 0.02 s is 14.4 degrees.
        t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(angle, glm::vec3(0, 0, 1)));
    }
}

void Fan::OnTriggerEnter(Platform::Collider& other) {
    _rigidsList.Add(other.AttachedRigidbody());
}

void Fan::OnTriggerExit(Platform::Collider& other) {
    _rigidsList.Remove(other.AttachedRigidbody());
}

REFLECT_COMPONENT(Fan) {
    type.Field("_maxPushingForce", &Fan::_maxPushingForce)
        .Field("_minPushingForce", &Fan::_minPushingForce)
        .Field("_on", &Fan::_on)
        .Field("_blades", &Fan::_blades)
        .Field("_bladeSpeed", &Fan::_bladeSpeed)
        .Operation("SetMinPushingForce", &Fan::SetMinPushingForce)
        .Operation("SetMaxPushingForce", &Fan::SetMaxPushingForce)
        .Operation("TurnOn", &Fan::TurnOn)
        .Operation("TurnOff", &Fan::TurnOff)
        .Operation("Toggle", &Fan::Toggle);
}
