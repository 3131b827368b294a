/*
 * Plays the opening effects of a present in one call: particles, then a sound picked by the gift
 * flag, then a haptic. Each of the three is skipped on its own when its target is missing, so the
 * others still play.
 */
#include "rewards/PresentBox.h"

#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

// PlayParticles is registered by name so that an animation event can reach it.
REFLECT_COMPONENT(PresentBox) {
    type.Field("_particles", &PresentBox::_particles)
        .Field("_isGift", &PresentBox::_isGift)
        .Operation("PlayParticles", &PresentBox::PlayParticles);
}

void PresentBox::PlayParticles() {
    if (Platform::ParticleSystem* particles = _particles.Get()) {
        particles->Play(true);
    }
    const GameSettings& settings = Configs::Game.Get();
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(_isGift ? settings.Audio_Gift : settings.Audio_Chest);
    }
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->Haptic(FeedbackHapticTypes::HeavyImpact);
    }
}
