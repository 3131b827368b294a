#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

namespace Platform {
class ParticleSystem;
class Rigidbody;
} // namespace Platform
class PlayerController;

/// A knife, a saw or anything else that kills the sausage on contact, pops balloons and cuts ropes.
class DeathObject final : public Platform::Component {
public:
    /// Real seconds between two kills by the same object.
    static constexpr double COLLISION_DELAY = 0.5;

    bool _killSmallSausage = false;        ///< Also kills a reduced sausage.
    glm::vec3 _playerCollisionForce{0.0f}; ///< Impulse in the frame looking from the part at the object, N·s.
    Platform::Ref<Platform::ParticleSystem> _playerCollisionParticles; ///< Played when a hit only pushes.
    Platform::AssetPath _loopClip; ///< Sound looped while the object is active, optional.

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

    /// The impulse a hit on a part at partPosition passes to the player.
    [[nodiscard]] glm::vec3 ForceToward(glm::vec3 partPosition) const;
    /// Real time of the last accepted body-part contact.
    [[nodiscard]] double CollisionTime() const { return _collisionTime; }

private:
    void HitPlayer(const Platform::Collision& collision);
    void PopBalloon(const Platform::Collision& collision);
    [[nodiscard]] bool MayKill(const PlayerController& player) const;

    double _collisionTime = -2147483648.0;
    bool _loopStarted = false;
};
