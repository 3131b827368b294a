#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Animator;
class BoxCollider;
class Cloth;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
} // namespace Platform
class PlayerController;

/// A basketball hoop: a sausage coming in from above is slammed down through it and its net.
/// Sits on the object of the hoop's trigger.
class Basket final : public Platform::Component {
public:
    /// Layer of the spheres the net feels the sausage by; it collides with nothing.
    static constexpr int NET_PROBE_LAYER = 30;
    /// Radius of those spheres, metres.
    static constexpr float NET_PROBE_RADIUS = 0.3f;
    /// Name of the net's slam state.
    static constexpr const char* SLAM_STATE = "Slam";

    float _activationDelay = 2.0f; ///< Real seconds between two slams; also how long the rim stays open.
    float _forcePower = 10.0f;     ///< Swipe strength of the slam (clamped to a full flick).
    Platform::Ref<Platform::Collider> _trigger; ///< The hoop's trigger; the one on this object when not set.
    Platform::Ref<Platform::Collider> _torusCollider;        ///< The rim's solid collider.
    Platform::Ref<Platform::Cloth> _cloth;                   ///< The net.
    Platform::Ref<Platform::ParticleSystem> _forceParticles; ///< Played at the slam.
    Platform::TemplateRef _slamParticlesTemplate;            ///< Effect made once the player is known.
    Platform::Ref<Platform::Animator> _animation;            ///< The net's animation.

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    /// Listener of the game service's PlayerInitialized.
    void PlayerInitialized(PlayerController* player, Platform::Transform* centre);

    /// Real time of the last slam or blocked entry.
    [[nodiscard]] double LastActivationTime() const { return _lastActivationTime; }

private:
    [[nodiscard]] bool Ready() const;
    void Slam(PlayerController& player);
    /// The body part's sphere the net drapes over, made when the part has none.
    [[nodiscard]] Platform::SphereCollider* NetProbe(Platform::Rigidbody& part) const;
    [[nodiscard]] glm::vec3 TriggerCentre() const;

    Platform::Ref<Platform::GameObject> _slamParticles;
    Platform::Ref<PlayerController> _player;
    std::vector<Platform::Ref<Platform::Rigidbody>> _playerParts;
    double _lastActivationTime = -1e9;
};
