#pragma once

#include "frame/Configs.h"
#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"

/// Settings and feedback shared by the sausage's source files.
namespace PlayerShared {

inline GameSettings& Settings() {
    return Configs::Game.Get();
}

inline const RemoteConfigData& Remote() {
    return Configs::Remote.Get().Data;
}

inline void Haptic(FeedbackHapticTypes type) {
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->Haptic(type);
    }
}

} // namespace PlayerShared
