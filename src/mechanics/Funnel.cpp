/*
 * Pulls the player's parts toward the object's position. The trigger callbacks keep the list of
 * bodies, and FixedUpdate applies ForceAt to each one on every physics step.
 */
#include "mechanics/Funnel.h"

#include "mechanics/PlayerParts.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/SphereCollider.h"

#include <algorithm>

Platform::SphereCollider* Funnel::Sphere() {
    // Fetched on first use, so ForceAt doesn't depend on Awake having run.
    if (_collider.Get() == nullptr) {
        _collider = GetComponent<Platform::SphereCollider>();
    }
    return _collider.Get();
}

glm::vec3 Funnel::ForceAt(glm::vec3 position) {
    Platform::SphereCollider* sphere = Sphere();
    const glm::vec3 centre = GetTransform().Position();
    const glm::vec3 toCentre = centre - position;
    // At the very centre there is no direction to pull in.
    if (sphere == nullptr || sphere->Radius <= 0.0f || glm::length(toCentre) < 1e-6f) {
        return glm::vec3(0.0f);
    }
    // With a radius of 2 m, a body 1 m from the centre has n = 0.5 and gets 3 + 0.5 * 7 = 6.5 N at
    // the default forces. Beyond the radius n stays 0, so a listed body is still pulled with the
    // minimum.
    const float n = std::clamp(1.0f - glm::length(toCentre) / sphere->Radius, 0.0f, 1.0f);
    return glm::normalize(toCentre) * (_minPushingForce + n * (_maxPushingForce - _minPushingForce));
}

void Funnel::FixedUpdate() {
    _rigidsList.ForEach([this](Platform::Rigidbody& body) { body.AddForce(ForceAt(body.Position())); });
}

void Funnel::OnTriggerEnter(Platform::Collider& other) {
    if (PlayerOfPart(other.GetGameObject()) != nullptr) {
        _rigidsList.Add(other.AttachedRigidbody());
    }
}

void Funnel::OnTriggerExit(Platform::Collider& other) {
    // The same test as on entry, so only bodies that could have been added are taken off.
    if (PlayerOfPart(other.GetGameObject()) != nullptr) {
        _rigidsList.Remove(other.AttachedRigidbody());
    }
}

REFLECT_COMPONENT(Funnel) {
    type.Field("_maxPushingForce", &Funnel::_maxPushingForce)
        .Field("_minPushingForce", &Funnel::_minPushingForce)
        .Operation("SetMinPushingForce", &Funnel::SetMinPushingForce)
        .Operation("SetMaxPushingForce", &Funnel::SetMaxPushingForce);
}
