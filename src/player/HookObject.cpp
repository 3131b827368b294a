/*
 * Turns a body part's touch into a catch, and a release into a fling. The collision handler asks
 * the player first, and on consent makes a joint if the hook does not freeze, sets the connected
 * flag and raises the event. While set, the flag blocks further catches; DisconnectPlayer clears
 * it.
 */
#include "player/HookObject.h"

#include "frame/SceneObjectTags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace {
/// Speed given to a hook's own body per unit of release direction (m/s).
constexpr float FLING_SPEED = 100.0f;
} // namespace

void HookObject::Awake() {
    _rigidbody = GetComponent<Platform::Rigidbody>();
}

void HookObject::OnCollisionEnter(const Platform::Collision& collision) {
    if (_connectedPlayer || collision.Collider == nullptr ||
        !collision.Collider->GetGameObject().CompareTag(SceneObjectTags::BodyPart)) {
        return;
    }
    PlayerController* player = PlayerController::Instance;
    // A refusal leaves the flag clear, so a later touch can try again.
    if (player == nullptr || !player->StickBodyPartOnHook(*collision.Collider, *this)) {
        return;
    }
    if (!_freezePlayer) {
        ConnectPlayer(collision.Collider->AttachedRigidbody());
    }
    // Set after ConnectPlayer, because that call runs DisconnectPlayer, which clears the flag.
    _connectedPlayer = true;
    OnPlayerConnected.Invoke();
}

void HookObject::ConnectPlayer(Platform::Rigidbody* body) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Drops an earlier joint first, so the hook never holds two; the zero direction adds no
    // velocity.
    DisconnectPlayer({0.0f, 0.0f});
    auto* joint = GetGameObject().AddComponent<Platform::FixedJoint>();
    joint->ConnectedBody = body;
    _joint = joint;
}

void HookObject::DisconnectPlayer(glm::vec2 direction) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (Platform::FixedJoint* joint = _joint.Get()) {
        joint->SetEnabled(false); // let go at once, not at the end of the frame
        Platform::Destroy(joint);
        _joint = nullptr;
    }
    if (Platform::Rigidbody* body = _rigidbody.Get()) {
        // VelocityChange ignores mass: a direction of (0.5, 0) adds 50 m/s along x whatever the
        // body weighs.
        body->AddForce(glm::vec3(direction * FLING_SPEED, 0.0f), Platform::ForceMode::VelocityChange);
    }
    _connectedPlayer = false;
}

REFLECT_COMPONENT(HookObject) {
    type.Field("_freezePlayer", &HookObject::_freezePlayer)
        .Field("OnPlayerConnected", &HookObject::OnPlayerConnected);
}
