/*
 * Plays haptic impacts on request: HapticLimited filters by kind and elapsed game time and hands
 * what passes to Haptic, which checks the stored player setting before it reaches the device.
 */
#include "audio/FeedbackService.h"

#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/haptics/LocalHaptics.h"

void FeedbackService::Awake() {
    Instance = this;
    Services::Register<IFeedbackService>(this);
}

void FeedbackService::OnDestroy() {
    Services::Unregister<IFeedbackService>(this);
    if (Instance == this) {
        Instance = nullptr;
    }
}

void FeedbackService::Haptic(FeedbackHapticTypes type) {
    if (!Norvo::Storage::Storage::Data().HapticOn) {
        return;
    }
    switch (type) {
    case FeedbackHapticTypes::LightImpact:
    case FeedbackHapticTypes::MediumImpact:
    case FeedbackHapticTypes::HeavyImpact:
    case FeedbackHapticTypes::SoftImpact:
        Haptics().Play(static_cast<Platform::HapticPattern>(type)); // same order
        break;
    }
}

void FeedbackService::HapticLimited(FeedbackHapticTypes type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= _limitInfo.size()) {
        return;
    }
    LimitInfo& limit = _limitInfo[index];
    const auto now = static_cast<float>(Platform::Time::GameTime());
    // Only a call that passes moves the time stamp, so dropped calls do not prolong the wait. With
    // a delay of 0.1 and a last play at 10.0, a call at 10.05 is dropped and one at 10.2 passes.
    if (now > limit.LastActivationTime + limit.Delay) {
        Haptic(type);
        limit.LastActivationTime = now;
    }
}

Platform::IHaptics& FeedbackService::Haptics() {
    // Created on first use, so a replacement given through UseHaptics earlier is kept.
    if (!_haptics) {
        _haptics = std::make_unique<Platform::LocalHaptics>();
    }
    return *_haptics;
}

REFLECT_COMPONENT(FeedbackService) {
    type.Operation("Haptic", &FeedbackService::Haptic)
        .Operation("HapticLimited", &FeedbackService::HapticLimited);
}
