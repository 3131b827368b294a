/*
 * Detects a wedged body and holds parts on hooks and forks. DetectStuck publishes its finding
 * through Stuck, and OnStuck exchanges the part colliders for a single capsule. A hook's hold is
 * temporary: StickBodyPartOnHook takes it and ReleaseHook ends it, with _hook, _hookObject and
 * _hookPart as the shared state. A fork goes further, since StickBodyPartOnFork drops a held hook,
 * makes the part kinematic, slides it along and freezes the eyes.
 */
#include "player/PlayerController.h"

#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "player/HookObject.h"
#include "player/PlayerShared.h"
#include "visuals/VFX.h"

#include <algorithm>

using namespace Platform;
using namespace PlayerShared;

namespace {

/// Fallback layer of the body parts while the layer list does not name it.
constexpr int DEFAULT_PLAYER_BODY_LAYER = 8;

} // namespace

// Casts a ray across each gap between neighbouring parts, so five parts mean four rays. The early
// return leaves Stuck at its last value instead of clearing it.
void PlayerController::DetectStuck() {
    PhysicsWorld* world = PhysicsWorld::Find();
    if (PartCount() < 2 || world == nullptr) {
        return;
    }
    bool blocked = false;
    for (int i = 0; i + 1 < PartCount(); ++i) {
        Rigidbody* from = Part(i);
        Rigidbody* to = Part(i + 1);
        if (from == nullptr || to == nullptr) {
            continue;
        }
        const glm::vec3 delta = to->Position() - from->Position();
        const float distance = glm::length(delta);
        // Two parts at the same spot give no direction, and the division below would be by zero.
        if (distance <= 0.0f) {
            continue;
        }
        // The mask leaves out the body's own layer, as the rays start and end inside body parts.
        const auto hit =
            world->Raycast(from->Position(), delta / distance, distance, WorldMask(), QueryTriggers::Ignore);
        // The fork may pass between parts: that is how the body gets impaled.
        if (hit && hit->Collider != nullptr &&
            !hit->Collider->GetTransform().Root()->GetGameObject().CompareTag(FORK_TAG)) {
            blocked = true;
            if (DebugDepenetration) {
                Log::Info("Wedged between parts " + std::to_string(i) + " and " + std::to_string(i + 1) +
                          " by " + hit->Collider->GetGameObject().Path());
            }
        }
    }
    Stuck.SetValue(blocked);
}

void PlayerController::OnStuck(bool stuck) {
    for (const auto& collider : BodyColliders) {
        if (collider) {
            collider->SetEnabled(!stuck);
        }
    }
    if (DepenetrationCapsule) {
        DepenetrationCapsule->SetEnabled(stuck);
    }
}

std::uint32_t PlayerController::WorldMask() const {
    int layer = Layers::NameToLayer(PLAYER_BODY_LAYER);
    if (layer < 0) {
        layer = DEFAULT_PLAYER_BODY_LAYER;
    }
    // Sets every bit except the body's: layer 8 gives 0xFFFFFEFF.
    return ~(1u << static_cast<unsigned>(layer));
}

void PlayerController::StickBodyPartOnFork(Collider& part, Collider& forkCollider, glm::vec3 down) {
    // Further contacts are ignored once a part is stuck, so the slide and the feedback run once.
    if (onFork) {
        return;
    }
    // The hook must let go before ForkHook runs. If the same part is held by both, the reverse
    // order would end with it no longer kinematic and off the fork.
    if (_hook) {
        if (HookObject* hook = _hookObject.Get()) {
            if (Collider* held = _hookPart.Get()) {
                Hook(*held, *hook, false);
            }
            hook->DisconnectPlayer({0.0f, 0.0f});
        }
        _hookObject = nullptr;
    }
    ForkHook(part, forkCollider);
    StartRoutine(StickSlide(part.AttachedRigidbody(), down));
    onFork = true;
    _stickedOnFork = true;
    VFX::Emit(Settings().SausageForkTouch, part.GetTransform().Position());
    OnForkAction.Invoke();
    Haptic(FeedbackHapticTypes::HeavyImpact);
    for (int i = 0; i < PartCount(); ++i) {
        if (Rigidbody* body = Part(i)) {
            // Clears just the rotation bits and keeps the other constraints, so the parts can turn
            // around the one that is held.
            body->Constraints = body->Constraints & ~RigidbodyConstraints::FreezeRotation;
        }
    }
    FreezeEyes();
}

// Moves the body in fixed steps along a straight line, shortened by ReduceSize for the small size.
// The reference is tested again after each wait, since the body may be destroyed in between.
Routine PlayerController::StickSlide(Ref<Rigidbody> body, glm::vec3 down) {
    ChangeEmote(true);
    if (!body) {
        co_return;
    }
    const GameSettings& settings = Settings();
    const float size = CurrentSizeType == SizeType::Default ? 1.0f : settings.ReduceSize;
    const glm::vec3 from = body->Position();
    const glm::vec3 to = from + down * settings.SausageStickDisance * size;
    const float duration = settings.SausageStickTime;
    float clock = 0.0f;
    while (clock < duration && body) {
        co_await WaitForFixedUpdate();
        if (!body) {
            co_return;
        }
        // Capped so that the last step lands exactly on the end: a duration of 0.05 with steps of
        // 0.02 runs 0.02, 0.04, 0.05.
        clock = std::min(clock + Time::FixedDeltaTime(), duration);
        body->SetPosition(glm::mix(from, to, duration > 0.0f ? clock / duration : 1.0f));
    }
}

void PlayerController::ForkHook(Collider& part, Collider& hookCollider) {
    if (PhysicsWorld* world = PhysicsWorld::Find()) {
        // Without this the two colliders would push each other apart instead of letting the fork
        // through.
        world->IgnoreCollision(part, hookCollider);
    }
    if (Rigidbody* body = part.AttachedRigidbody()) {
        body->Detection = CollisionDetection::Discrete;
        body->IsKinematic = true;
    }
}

bool PlayerController::StickBodyPartOnHook(Collider& part, HookObject& hookObject) {
    if (_hook) {
        return false;
    }
    // Keeps a part that has just been released from being caught again at once. Real time is used,
    // so slow motion does not stretch the wait.
    if (!Time::Reached(Time::RealtimeSinceStartup() - _hookReleaseTime, DEAD_ZONE_HOOK_TIME)) {
        return false;
    }
    _hook = true;
    // Must come before _hookObject is set, because Hook refuses to activate while a hook object is
    // recorded.
    Hook(part, hookObject, true);
    _hookObject = &hookObject;
    _hookPart = &part;
    return true;
}

void PlayerController::Hook(Collider& part, HookObject& hookObject, bool active) {
    // A hook that does not freeze the player still counts as holding it through _hook; the part
    // merely stays under physics.
    if (!hookObject.FreezePlayer() || (_hookObject && active)) {
        return;
    }
    if (Rigidbody* body = part.AttachedRigidbody()) {
        body->IsKinematic = active;
    }
}

void PlayerController::ReleaseHook(glm::vec2 direction) {
    if (!_hook) {
        return;
    }
    if (HookObject* hook = _hookObject.Get()) {
        if (Collider* held = _hookPart.Get()) {
            Hook(*held, *hook, false);
        }
        hook->DisconnectPlayer(direction);
    }
    _hookObject = nullptr;
    _hookPart = nullptr;
    // Starts the dead zone that StickBodyPartOnHook checks.
    _hookReleaseTime = Time::RealtimeSinceStartup();
    _hook = false;
}

void PlayerController::LetGoOfHook(const HookObject& hookObject) {
    // Only the hook that holds the player may release it; a call for another one changes nothing.
    if (_hook && _hookObject.Get() == &hookObject) {
        ReleaseHook({0.0f, 0.0f});
    }
}

void PlayerController::SettleWhereCarried() {
    for (const auto& part : BodyParts) {
        if (Rigidbody* body = part.Get()) {
            // A teleport, not a move: a kinematic part would otherwise turn the jump into speed.
            body->SetPosition(body->GetTransform().Position());
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
}
