#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Animator;
class ParticleSystem;
} // namespace Platform
class PlayerController;

/// A toaster: it holds the sausage in its slots for a while, then throws it out along its forward axis.
/// Its first children are the slots, one per body part.
class toasterJump final : public Platform::Component {
public:
    Platform::Ref<PlayerController> player;           ///< The sausage last seen entering or leaving.
    Platform::Ref<Platform::Animator> anim;           ///< Gets the flag "cook" while holding.
    Platform::Ref<Platform::ParticleSystem> particle; ///< Played at the throw.
    float bounceMagnitude = 1.0f;                     ///< Swipe strength of the throw (1 is a full flick).
    float Timer = 1.0f;                               ///< Seconds of game time the sausage is held.

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
    void FixedUpdate() override;

    /// Makes the toaster ready again: every collider under it on, not holding.
    void Reload();

    [[nodiscard]] bool Holding() const { return stay; }
    [[nodiscard]] bool Thrown() const { return jump; }

private:
    void Hold(PlayerController& body);
    void Throw(PlayerController& body);
    void SetCooking(bool cooking);

    float _Time = 0.0f;
    bool stay = false;
    bool jump = false;
};
