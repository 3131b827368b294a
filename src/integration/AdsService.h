#pragma once

#include "frame/IAdsService.h"
#include "integration/AdsPlaces.h"
#include "platform/engine/Component.h"

#include <climits>
#include <map>
#include <string>

/// The table of rewarded placements: which advert place each one uses. Registered in Services while
/// it lives. Readiness subscriptions are not available yet.
class AdsService final : public Platform::Component, public IAdsService {
public:
    using AdsPlaces = ::AdsPlaces;

    static constexpr const char* coin_mfzs = "coin_mfzs";
    static constexpr const char* skin_mfzs = "skin_mfzs";
    static constexpr const char* dj_mfzs = "dj_mfzs";
    static constexpr const char* rotary_mfzs = "rotary_mfzs";
    static constexpr const char* pass_mfzs = "pass_mfzs";

    static constexpr float CheckAdsReachabilityTime = 1.0f; ///< Seconds.
    static constexpr float LocalInterstitalDelay = 10.0f;   ///< Seconds.

    bool _mockHaveAds = false; ///< Authored; nothing reads it.

    /// The service of the services scene; null while there is none.
    static inline AdsService* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// The advert place of a rewarded placement; "" for MultiplyCoins and unknown values.
    [[nodiscard]] static std::string AdsPlace(AdsPlaces place);

    /// Not available: logs and returns false, and the callback is never called.
    bool SubscribeForUpdateAdsStatus(AdsPlaces place, StatusCallback callback) override;
    /// Drops the subscription of that callback for the place, if it has one.
    void UnSubscribeForUpdateAdsStatus(AdsPlaces place, StatusCallback callback) override;
    /// Restarts the interstitial timer at the real time since start-up.
    void ResetLocalIterstitialTimer() override;

    /// Real seconds since start-up when the interstitial timer was last reset.
    [[nodiscard]] float LocalInterstitalTimer() const { return _localInterstitalTimer; }
    /// Places that have a readiness subscription.
    [[nodiscard]] const std::map<std::string, StatusCallback>& Subscriptions() const {
        return _adsReachabilityRoutines;
    }

private:
    float _localInterstitalTimer = static_cast<float>(INT_MIN);
    std::map<std::string, StatusCallback> _adsReachabilityRoutines;
    std::map<std::string, bool> _currentAdsReachabilityStates;
};
