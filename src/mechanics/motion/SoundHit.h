#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class Rigidbody;
}

/// A loose object that knocks when it lands hard; all of them share one quiet spell.
class SoundHit final : public Platform::Component {
public:
    static constexpr float MIN_SPEED = 3.0f;     ///< m/s.
    static constexpr double QUIET_SECONDS = 0.5; ///< Real seconds between two impact sounds.
    static constexpr float SMALL_MASS = 0.15f;   ///< kg: up to this, the small sound.
    static constexpr float BIG_MASS = 0.5f;      ///< kg: above this, the big sound.

    /// Real seconds of the last impact sound of any SoundHit.
    static inline double time = -1e9;

    void Awake() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

private:
    Platform::Ref<Platform::Rigidbody> _rigidbody;
};
