/*
 * Filters an object's collisions down to those with a player's body part, and passes that player
 * on through the enter, stay or exit event that matches. The three handlers share one lookup and
 * keep no state between calls, so a contact whose lookup gives null raises nothing.
 */
#include "player/PlayerCollisionDetector.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "player/PlayerController.h"

namespace {

/// The player whose body part the other collider is, or null.
PlayerController* PlayerOf(const Platform::Collision& collision) {
    if (collision.GameObject == nullptr) {
        return nullptr;
    }
    // Looks exactly one level up: an object nested deeper below the player, or one without a
    // parent, gives null.
    Platform::Transform* parent = collision.GameObject->GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<PlayerController>() : nullptr;
}

} // namespace

void PlayerCollisionDetector::OnCollisionEnter(const Platform::Collision& collision) {
    if (PlayerController* player = PlayerOf(collision)) {
        OnPlayerCollisionEnter.Invoke(player);
    }
}

void PlayerCollisionDetector::OnCollisionStay(const Platform::Collision& collision) {
    if (PlayerController* player = PlayerOf(collision)) {
        OnPlayerCollisionStay.Invoke(player);
    }
}

void PlayerCollisionDetector::OnCollisionExit(const Platform::Collision& collision) {
    if (PlayerController* player = PlayerOf(collision)) {
        OnPlayerCollisionExit.Invoke(player);
    }
}

REFLECT_COMPONENT(PlayerCollisionDetector) {
    type.Field("OnPlayerCollisionEnter", &PlayerCollisionDetector::OnPlayerCollisionEnter)
        .Field("OnPlayerCollisionStay", &PlayerCollisionDetector::OnPlayerCollisionStay)
        .Field("OnPlayerCollisionExit", &PlayerCollisionDetector::OnPlayerCollisionExit);
}
