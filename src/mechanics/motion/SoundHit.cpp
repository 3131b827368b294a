#include "mechanics/motion/SoundHit.h"

#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <glm/glm.hpp>

void SoundHit::Awake() {
    _rigidbody = GetComponent<Platform::Rigidbody>();
    if (_rigidbody == nullptr) {
        Platform::Destroy(this);
    }
}

void SoundHit::OnCollisionEnter(const Platform::Collision& collision) {
    const double now = Platform::Time::RealtimeSinceStartup();
    // The speed it struck at: by the time the contact is reported the step has already stopped it.
    const float speed = glm::length(collision.RelativeVelocity);
    if (_rigidbody == nullptr || speed < MIN_SPEED || now - time < QUIET_SECONDS) {
        return;
    }
    const float mass = _rigidbody->Mass;
    const GameSettings& settings = Configs::Game.Get();
    const AudioServiceData* sound = nullptr;
    if (mass <= SMALL_MASS) {
        sound = &settings.Audio_Object_Fall_Small;
    } else if (mass < BIG_MASS) {
        sound = &settings.Audio_Object_Fall_Med;
    } else if (mass > BIG_MASS) {
        sound = &settings.Audio_Object_Fall_Big;
    }
    // A body of exactly the big mass makes no sound, yet still gives the tap and starts the quiet spell.
    if (IAudioService* audio = Services::Audio(); audio != nullptr && sound != nullptr) {
        audio->PlayFX(*sound);
    }
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->HapticLimited(FeedbackHapticTypes::LightImpact);
    }
    time = now;
}

REGISTER_COMPONENT(SoundHit);
