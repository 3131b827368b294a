#pragma once

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerFixture.h"

namespace Testing {

/// The player fixture with helpers for the small scenes the mechanics need.
class MechanicsTest : public PlayerTest {
protected:
    /// A box with a body; kinematic bodies follow their transforms and push dynamic ones.
    Platform::Rigidbody* BodyBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool kinematic,
                                 float mass = 1.0f) {
        auto* object = Box(name, position, size);
        auto* body = object->AddComponent<Platform::Rigidbody>();
        body->IsKinematic = kinematic;
        body->Mass = mass;
        return body;
    }

    /// Runs whole frames of 1/60 s for the given game seconds.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

} // namespace Testing
