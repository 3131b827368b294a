#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class ParticleSystem;
}

/// An animated present (the gift stage's, the surprise box): its opening bursts confetti with a
/// sound and a heavy haptic.
class PresentBox final : public Platform::Component {
public:
    Platform::Ref<Platform::ParticleSystem> _particles; ///< Played with its children.
    bool _isGift = false;                               ///< The gift sound; the chest sound otherwise.

    /// Called by an event of the opening animation.
    void PlayParticles();
};
