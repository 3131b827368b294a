#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Rigidbody;
}

/// A test aid: the D key lifts its own body by a continuous force.
class RigidbodyForce final : public Platform::Component {
public:
    float Force = 1.0f; ///< Newtons, world up.

    void Awake() override;
    void Update() override;

private:
    Platform::Ref<Platform::Rigidbody> _rigidbody;
};
