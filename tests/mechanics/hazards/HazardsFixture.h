#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerFixture.h"

#include <string>

namespace Testing {

/// The player fixture with the small scenes the hazards need: frames of 1/60 s of real time.
class HazardsTest : public PlayerTest {
protected:
    /// Runs frames for the given real seconds (the game runs 1.8 times faster once the player is
    /// initialised).
    void RealSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Runs frames until the game clock has moved on by the given seconds.
    void GameSeconds(double seconds) {
        const double until = Platform::Time::GameTime() + seconds;
        while (Platform::Time::GameTime() < until) {
            Frames(1);
        }
    }

    /// A floor whose top is at y = -1.
    Platform::GameObject* Floor() { return Box("Floor", {0, -1.5f, 0}, {20, 1, 3}); }

    Platform::Rigidbody* Ball(const std::string& name, glm::vec3 position, float radius, float mass = 1.0f) {
        auto* object = Platform::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Platform::SphereCollider>()->Radius = radius;
        auto* body = object->AddComponent<Platform::Rigidbody>();
        body->Mass = mass;
        return body;
    }

    /// What a collision callback of a hazard receives when a body part touches it.
    static Platform::Collision TouchBy(const PlayerController& player, int part) {
        Platform::Rigidbody* body = player.BodyParts[static_cast<size_t>(part)].Get();
        Platform::Collision collision;
        collision.Collider = player.BodyColliders[static_cast<size_t>(part)].Get();
        collision.GameObject = &body->GetGameObject();
        collision.Rigidbody = body;
        return collision;
    }
};

} // namespace Testing
