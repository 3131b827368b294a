/*
 * Slams the player down through the hoop when its body comes in from above. PlayerInitialized must
 * run first: it stores the player and its parts, gives the net spheres to feel and prepares the
 * slam effect. OnTriggerEnter then checks the delay, judges where the body's middle lies and calls
 * Slam, which opens the rim and pushes. _lastActivationTime ties the steps together, as Ready
 * gates both the next entry and the moment Update makes the rim solid again.
 */
#include "mechanics/hazards/Basket.h"

#include "frame/IGameService.h"
#include "frame/SceneObjectTags.h"
#include "frame/Services.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"

#include <algorithm>

using namespace Platform;

namespace {

/// The sausage must come from above: the cosine between up and the way from the hoop to its middle.
constexpr float FROM_ABOVE = 0.1f;

} // namespace

void Basket::Awake() {
    if (!_trigger) {
        _trigger = GetComponent<Collider>();
    }
}

void Basket::OnEnable() {
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Add(this, &Basket::PlayerInitialized);
    }
}

void Basket::OnDisable() {
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Remove(this, &Basket::PlayerInitialized);
    }
}

void Basket::PlayerInitialized(PlayerController* player, Transform*) {
    if (player == nullptr) {
        return;
    }
    _player = player;
    _playerParts = player->BodyParts;
    if (Cloth* net = _cloth.Get(); net != nullptr && !_playerParts.empty()) {
        // Spheres from an earlier call are dropped first. The net is given just the two ends of
        // the body, its first and last parts.
        net->SphereColliders.clear();
        for (const Ref<Rigidbody>& part : {_playerParts.front(), _playerParts.back()}) {
            if (part) {
                net->SphereColliders.emplace_back(NetProbe(*part));
            }
        }
    }
    // Made once and kept switched off until a slam; later calls reuse it. On failure the error is
    // logged and slams go without this effect.
    if (!_slamParticlesTemplate.Empty() && !_slamParticles) {
        auto made = Templates::Instantiate(_slamParticlesTemplate.Name, &GetTransform());
        if (made) {
            _slamParticles = made.Value();
            _slamParticles->SetActive(false);
        } else {
            Log::Error(made.Error());
        }
    }
}

SphereCollider* Basket::NetProbe(Rigidbody& part) const {
    if (auto* own = part.GetComponent<SphereCollider>()) {
        return own;
    }
    // A trigger on a layer that meets nothing: the net feels it, the rest of the level does not.
    PhysicsWorld& world = PhysicsWorld::Get();
    // The layer is silenced before the probe is put on it, so there is no moment in which the
    // sphere could meet the level.
    for (int layer = 0; layer < Layers::COUNT; ++layer) {
        world.IgnoreLayerCollision(NET_PROBE_LAYER, layer);
    }
    GameObject* probe = GameObject::Create("NetProbe");
    probe->SetLayer(NET_PROBE_LAYER);
    probe->GetTransform().SetParent(&part.GetTransform(), false);
    auto* sphere = probe->AddComponent<SphereCollider>();
    sphere->IsTrigger = true;
    sphere->Radius = NET_PROBE_RADIUS;
    return sphere;
}

bool Basket::Ready() const {
    return Time::Reached(Time::RealtimeSinceStartup() - _lastActivationTime, _activationDelay);
}

void Basket::Update() {
    Collider* rim = _torusCollider.Get();
    // Slam opens the rim in the same call that stamps the time, so it stays open for the whole
    // delay.
    if (rim != nullptr && !rim->Enabled() && Ready()) {
        rim->SetEnabled(true);
    }
}

void Basket::OnTriggerEnter(Collider& other) {
    if (!other.GetGameObject().CompareTag(SceneObjectTags::BodyPart) || !Ready()) {
        return;
    }
    // Even an entry from below blocks the hoop for a while.
    _lastActivationTime = Time::RealtimeSinceStartup();
    PlayerController* player = _player.Get();
    // Checked after the stamp, so an entry before the player is known also blocks the hoop for the
    // delay.
    if (player == nullptr || _playerParts.empty()) {
        return;
    }
    glm::vec3 middle(0.0f);
    for (const Ref<Rigidbody>& part : _playerParts) {
        if (part) {
            middle += part->Position();
        }
    }
    middle /= static_cast<float>(_playerParts.size());
    const glm::vec3 offset = middle - TriggerCentre();
    // The length test keeps normalize from dividing by zero. An offset of (1, 0.2, 0) has a cosine
    // of about 0.196 and slams; (3, 0.2, 0) has about 0.067, too close to sideways, and returns.
    if (glm::length(offset) < 1e-6f || glm::dot(glm::normalize(offset), glm::vec3(0, 1, 0)) <= FROM_ABOVE) {
        return;
    }
    Slam(*player);
}

void Basket::Slam(PlayerController& player) {
    // The rim has to be open before the push, or the body would be driven against it.
    if (Collider* rim = _torusCollider.Get()) {
        rim->SetEnabled(false);
    }
    const Transform& hoop = _trigger ? _trigger->GetTransform() : GetTransform();
    player.Move(_forcePower, hoop.Position(), {0.0f, -1.0f});
    if (ParticleSystem* particles = _forceParticles.Get()) {
        particles->Play();
    }
    if (GameObject* slam = _slamParticles.Get()) {
        // Nothing in this class switches the effect off again, so on later slams it is already
        // active and the Play calls are what restart it.
        slam->SetActive(true);
        for (ParticleSystem* system : slam->GetComponentsInChildren<ParticleSystem>()) {
            system->Play(false);
        }
    }
    if (Animator* animation = _animation.Get()) {
        animation->Play(SLAM_STATE);
    }
}

glm::vec3 Basket::TriggerCentre() const {
    const Collider* trigger = _trigger.Get();
    if (trigger == nullptr) {
        return GetTransform().Position();
    }
    const Transform& transform = trigger->GetTransform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(trigger)) {
        // Center is in the collider's own space and needs TransformPoint to become a world
        // position; shapes other than box and sphere fall back to the object's position.
        return transform.TransformPoint(box->Center);
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(trigger)) {
        return transform.TransformPoint(sphere->Center);
    }
    return transform.Position();
}

REFLECT_COMPONENT(Basket) {
    type.Field("_activationDelay", &Basket::_activationDelay)
        .Field("_forcePower", &Basket::_forcePower)
        .Field("_trigger", &Basket::_trigger)
        .Field("_torusCollider", &Basket::_torusCollider)
        .Field("_cloth", &Basket::_cloth)
        .Field("_forceParticles", &Basket::_forceParticles)
        .Field("_slamParticlesTemplate", &Basket::_slamParticlesTemplate)
        .Field("_animation", &Basket::_animation);
}
