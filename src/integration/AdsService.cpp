/*
 * Maps each rewarded placement to its advert place and keeps the real time of the last
 * interstitial reset. Awake makes the object reachable through Instance and Services, and
 * OnDestroy withdraws it from both. Both readiness maps are keyed by the advert place text rather
 * than by the enum value.
 */
#include "integration/AdsService.h"

#include "frame/Debug.h"
#include "frame/Services.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace {

/// Whether two callbacks hold the same callable: the same type and, for plain functions, the same
/// function (other callables cannot be told apart beyond their type).
bool SameCallback(const IAdsService::StatusCallback& a, const IAdsService::StatusCallback& b) {
    // Two empty callbacks count as equal; an empty and a filled one do not.
    if (!a || !b) {
        return !a && !b;
    }
    if (a.target_type() != b.target_type()) {
        return false;
    }
    using Function = void (*)(bool);
    const Function* fa = a.target<Function>();
    const Function* fb = b.target<Function>();
    // The types are equal here, so both pointers are null or both are set. Testing fa alone is
    // therefore enough before reading through fb.
    return fa == nullptr || *fa == *fb;
}

} // namespace

void AdsService::Awake() {
    Instance = this;
    // A time far in the past: until the first reset, the real time minus this value is larger than
    // LocalInterstitalDelay.
    _localInterstitalTimer = static_cast<float>(INT_MIN);
    Services::Register<IAdsService>(this);
}

void AdsService::OnDestroy() {
    Services::Unregister<IAdsService>(this);
    // If a newer service has already taken over Instance, it must stay.
    if (Instance == this) {
        Instance = nullptr;
    }
}

std::string AdsService::AdsPlace(AdsPlaces place) {
    switch (place) {
    case AdsPlaces::GetCoins:
        return coin_mfzs;
    case AdsPlaces::GetItem:
        return skin_mfzs;
    case AdsPlaces::GetKeys:
        return dj_mfzs;
    case AdsPlaces::GetSpin:
        return rotary_mfzs;
    case AdsPlaces::SkipLevel:
        return pass_mfzs;
    case AdsPlaces::MultiplyCoins:
        break;
    }
    return {};
}

bool AdsService::SubscribeForUpdateAdsStatus(AdsPlaces place, StatusCallback /*callback*/) {
    Debug::LogError(fmt::format("AdsService: readiness updates are not implemented (place {0})",
                                static_cast<int>(place)));
    return false;
}

void AdsService::UnSubscribeForUpdateAdsStatus(AdsPlaces place, StatusCallback callback) {
    const auto entry = _adsReachabilityRoutines.find(AdsPlace(place));
    // The callback must match too, so a caller cannot drop a subscription that holds a different
    // callable.
    if (entry != _adsReachabilityRoutines.end() && SameCallback(entry->second, callback)) {
        _adsReachabilityRoutines.erase(entry);
        _currentAdsReachabilityStates.erase(AdsPlace(place));
    }
}

void AdsService::ResetLocalIterstitialTimer() {
    _localInterstitalTimer = static_cast<float>(Platform::Time::RealtimeSinceStartup());
}

REFLECT_COMPONENT(AdsService) {
    type.Field("_mockHaveAds", &AdsService::_mockHaveAds)
        .Operation("ResetLocalIterstitialTimer", &AdsService::ResetLocalIterstitialTimer);
}
