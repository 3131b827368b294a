/*
 * Turns a contact into a killed player or a popped balloon, and keeps an optional sound looping
 * while the object is enabled. A collision that has a collider goes through both paths, and the
 * tag of the touched object decides whether either acts. The player path is throttled by a
 * timestamp, then asks whether this sausage may die, and only then works out the impulse. The loop
 * hinges on a flag set in Start, which tells the enable and disable handlers whether there is a
 * sound to handle.
 */
#include "mechanics/hazards/DeathObject.h"

#include "mechanics/Balloon.h"

#include "frame/AudioServiceData.h"
#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/SceneObjectTags.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"

#include <glm/gtc/quaternion.hpp>

using namespace Platform;

namespace {

AudioServiceData LoopSound(const AssetPath& clip) {
    AudioServiceData data;
    data.clips = {clip};
    return data;
}

} // namespace

void DeathObject::Start() {
    IAudioService* audio = Services::Audio();
    if (_loopClip.Empty() || audio == nullptr) {
        return;
    }
    audio->PlaySource(_loopClip.Path, LoopSound(_loopClip), true);
    // Stays false when there was no clip or no audio service at this point; later enables and
    // disables then leave the audio alone.
    _loopStarted = true;
}

void DeathObject::OnEnable() {
    // The first enable comes before Start, which sets the loop up.
    if (_loopStarted) {
        if (IAudioService* audio = Services::Audio()) {
            audio->PlaySource(_loopClip.Path, LoopSound(_loopClip), true);
        }
    }
}

void DeathObject::OnDisable() {
    if (_loopStarted) {
        if (IAudioService* audio = Services::Audio()) {
            audio->StopSource(_loopClip.Path);
        }
    }
}

void DeathObject::OnCollisionEnter(const Collision& collision) {
    // Both handlers below dereference the collider without a test of their own.
    if (collision.Collider == nullptr) {
        return;
    }
    HitPlayer(collision);
    PopBalloon(collision);
}

void DeathObject::HitPlayer(const Collision& collision) {
    GameObject& other = collision.Collider->GetGameObject();
    // Real time, so slowed or paused game time does not stretch the delay.
    const double now = Time::RealtimeSinceStartup();
    if (!other.CompareTag(SceneObjectTags::BodyPart) ||
        !Time::Reached(now - _collisionTime, COLLISION_DELAY)) {
        return;
    }
    // Stamped before the player is looked up, so a contact that spares the sausage also starts the
    // delay. With contacts at 10.0, 10.3 and 10.6 s, the second is dropped without moving the
    // stamp, and the third passes.
    _collisionTime = now;
    PlayerController* player = other.GetComponentInParent<PlayerController>();
    if (player == nullptr || !MayKill(*player)) {
        return;
    }
    player->KillPlayer(ForceToward(other.GetTransform().Position()), collision.Collider->AttachedRigidbody());
    if (Configs::Remote.Get().Data.ForceInsteadDeath) {
        if (ParticleSystem* particles = _playerCollisionParticles.Get()) {
            particles->Play();
        }
    }
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(Configs::Game.Get().Audio_Saw_sausage);
    }
}

bool DeathObject::MayKill(const PlayerController& player) const {
    // An impaled sausage has already won; a small one slips past unless the object says otherwise.
    if (player.OnFork()) {
        return false;
    }
    return player.CurrentSizeType == SizeType::Default || _killSmallSausage;
}

// Rotates the authored force so that its +z points from the part to this object. With a force of
// (0, 0, 5) and the object 2 m along +x from the part, the result is (5, 0, 0); a negative z
// pushes the part away instead.
glm::vec3 DeathObject::ForceToward(glm::vec3 partPosition) const {
    const glm::vec3 toObject = GetTransform().Position() - partPosition;
    const float length = glm::length(toObject);
    // Coinciding positions give no direction and would divide by zero, so the force is passed on
    // unrotated.
    if (length < 1e-6f) {
        return _playerCollisionForce;
    }
    const glm::vec3 forward = toObject / length;
    // Looking straight along the up axis has no defined roll; any perpendicular up will do.
    const glm::vec3 up = std::abs(forward.z) > 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
    return glm::quatLookAt(-forward, up) * _playerCollisionForce;
}

void DeathObject::PopBalloon(const Collision& collision) {
    if (!collision.Collider->GetGameObject().CompareTag(SceneObjectTags::Balloon)) {
        return;
    }
    // The tag is tested on the collider's object, but the Balloon is looked up on the body's
    // object, which may be a different one when the collider sits on a child.
    GameObject& owner = collision.Rigidbody != nullptr ? collision.Rigidbody->GetGameObject()
                                                       : collision.Collider->GetGameObject();
    if (Balloon* balloon = owner.GetComponent<Balloon>()) {
        balloon->Pop();
    }
}

REFLECT_COMPONENT(DeathObject) {
    type.Field("_killSmallSausage", &DeathObject::_killSmallSausage)
        .Field("_playerCollisionForce", &DeathObject::_playerCollisionForce)
        .Field("_playerCollisionParticles", &DeathObject::_playerCollisionParticles)
        .Field("_loopClip", &DeathObject::_loopClip);
}
