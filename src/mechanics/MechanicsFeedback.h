#pragma once

#include "frame/AudioServiceData.h"
#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"

/// Sounds and haptics of level objects; quiet when the services are not there (tests, tools).
namespace MechanicsFeedback {

inline GameSettings& Settings() {
    return Configs::Game.Get();
}

inline void Play(const AudioServiceData& sound) {
    if (IAudioService* audio = Services::Audio()) {
        audio->PlayFX(sound);
    }
}

inline void Haptic(FeedbackHapticTypes type) {
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->Haptic(type);
    }
}

inline void HapticLimited(FeedbackHapticTypes type) {
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->HapticLimited(type);
    }
}

} // namespace MechanicsFeedback
