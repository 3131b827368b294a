/*
 * Carries the player upward: the first touch turns gravity off, ties the bubble to the player and
 * starts a real-time clock, FixedUpdate lifts until the time is up, and Release restores gravity
 * and destroys the bubble.
 */
#include "mechanics/hazards/BubbleObject.h"

#include "frame/SceneObjectTags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

using namespace Platform;

void BubbleObject::OnTriggerEnter(Collider& other) {
    if (_active || !other.GetGameObject().CompareTag(SceneObjectTags::BodyPart)) {
        return;
    }
    PlayerController* player = PlayerController::Instance;
    if (player == nullptr) {
        return;
    }
    _player = player;
    player->SetGravityActive(false);
    player->AddToBone(GetTransform());
    GetTransform().SetLocalScale(GetTransform().LocalScale() * GROWTH);
    _activatedTime = Time::RealtimeSinceStartup();
    _active = true;
}

void BubbleObject::FixedUpdate() {
    PlayerController* player = _player.Get();
    if (!_active || player == nullptr) {
        return;
    }
    if (!Time::Reached(Time::RealtimeSinceStartup() - _activatedTime, _duration)) {
        // With _force at 100 and a fixed step of 0.02 s, the lift is 100 × 0.02 = 2.
        player->AddForce({0.0f, _force * Time::FixedDeltaTime(), 0.0f});
        return;
    }
    Release(*player);
}

void BubbleObject::Release(PlayerController& player) {
    player.SetGravityActive(true);
    // Once cleared, a fixed step that still runs before the deferred destroy neither lifts nor
    // releases again.
    _active = false;
    Destroy(&GetGameObject());
}

void BubbleObject::DestroyIfInActive() {
    // A carrying bubble is left alone, since destroying it here would skip Release and the gravity
    // it gives back.
    if (!_active) {
        Destroy(&GetGameObject());
    }
}

REFLECT_COMPONENT(BubbleObject) {
    type.Field("_duration", &BubbleObject::_duration)
        .Field("_force", &BubbleObject::_force)
        .Operation("DestroyIfInActive", &BubbleObject::DestroyIfInActive);
}
