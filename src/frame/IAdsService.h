#pragma once

#include <functional>

/// Advert places whose rewarded advert a button can follow.
enum class AdsPlaces;

/// The table of rewarded placements and their readiness.
class IAdsService {
public:
    using StatusCallback = std::function<void(bool)>;
    virtual ~IAdsService() = default;

    /// Calls back with the advert's readiness now and whenever it changes; false for an unknown place.
    virtual bool SubscribeForUpdateAdsStatus(AdsPlaces place, StatusCallback callback) = 0;
    virtual void UnSubscribeForUpdateAdsStatus(AdsPlaces place, StatusCallback callback) = 0;
    virtual void ResetLocalIterstitialTimer() = 0;
};
