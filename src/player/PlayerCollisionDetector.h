/*
 * Offers contacts with the player's body as three events, each carrying the player, so listeners
 * need not inspect the collision.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class PlayerController;

/// Relays a level object's collisions with the player to authored calls.
class PlayerCollisionDetector final : public Platform::Component {
public:
    // Raised per collision callback, not per player: two parts landing separately raise it twice.
    Platform::Event<PlayerController*> OnPlayerCollisionEnter;
    Platform::Event<PlayerController*> OnPlayerCollisionStay;
    Platform::Event<PlayerController*> OnPlayerCollisionExit;

    void OnCollisionEnter(const Platform::Collision& collision) override;
    void OnCollisionStay(const Platform::Collision& collision) override;
    void OnCollisionExit(const Platform::Collision& collision) override;
};
