#pragma once

#include "mechanics/BodiesInside.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

namespace Platform {
class SphereCollider;
}

/// A sphere that pulls the sausage's parts toward its centre, hardest at the centre.
class Funnel final : public Platform::Component {
public:
    float _maxPushingForce = 10.0f; ///< Newtons at the centre.
    float _minPushingForce = 3.0f;  ///< Newtons at the rim.

    void FixedUpdate() override;
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;

    void SetMinPushingForce(float power) { _minPushingForce = power; }
    void SetMaxPushingForce(float power) { _maxPushingForce = power; }

    /// Pull on a body at a world position, newtons.
    [[nodiscard]] glm::vec3 ForceAt(glm::vec3 position);
    [[nodiscard]] const BodiesInside& Bodies() const { return _rigidsList; }

private:
    [[nodiscard]] Platform::SphereCollider* Sphere();

    Platform::Ref<Platform::SphereCollider> _collider;
    BodiesInside _rigidsList;
};
