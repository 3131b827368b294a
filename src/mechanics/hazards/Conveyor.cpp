/*
 * Drags the bodies touching a belt along its local x axis: collisions keep the list of bodies, and
 * each fixed step nudges them toward the belt's speed.
 */
#include "mechanics/hazards/Conveyor.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

using namespace Platform;

void Conveyor::OnCollisionEnter(const Collision& collision) {
    // Forces do not move a kinematic body, so it is not listed.
    if (collision.Rigidbody != nullptr && !collision.Rigidbody->IsKinematic) {
        _bodies.Add(collision.Rigidbody);
    }
}

void Conveyor::OnCollisionExit(const Collision& collision) {
    _bodies.Remove(collision.Rigidbody);
}

void Conveyor::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    _bodies.ForEach([this, step](Rigidbody& body) { Carry(body, step); });
}

glm::vec3 Conveyor::Direction() const {
    return glm::normalize(GetTransform().Rotation() * glm::vec3(1, 0, 0));
}

void Conveyor::Carry(Rigidbody& body, float step) const {
    // A body at rest on the belt would fall asleep and stop hearing it.
    body.WakeUp();
    const glm::vec3 along = Direction();
    // With Speed 2, a body doing 0.5 along the belt lags by 1.5; Grip 5 and a step of 0.02 s close
    // 0.1 of that, adding 0.15. A faster body has a negative lag and is braked.
    const float lag = Speed - glm::dot(body.Velocity(), along);
    body.AddForce(along * lag * std::clamp(Grip * step, 0.0f, 1.0f), ForceMode::VelocityChange);
}

REFLECT_COMPONENT(Conveyor) {
    type.Field("Speed", &Conveyor::Speed).Field("Grip", &Conveyor::Grip);
}
