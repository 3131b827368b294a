#pragma once

#include "frame/LocationType.h"

#include <nlohmann/json.hpp>
#include <vector>

/// Game rules that can change after release without a new build.
struct RemoteConfigData {
    bool Locations3D = false;                             ///< Load the 3D backdrop of the colour scheme.
    int RateUsAfterLevel = 5;                             ///< Lowest level number for the rate-us popup.
    std::vector<int> FortunaCoins{75, 75, 150, 150, 225}; ///< Coin slots of the fortune wheel.
    int FortunaGifts = 3;                                 ///< Gift slots of the fortune wheel.
    int FortunaSpinsCount = 3;                            ///< Spins per fortune-wheel visit.
    std::vector<int> ChestCoins{10, 25, 50, 75};          ///< Coin prizes in chests.
    int GiftCoins = 500;                                  ///< Coins of a coin gift.
    bool ForceInsteadDeath = false;                       ///< Deadly objects push instead of killing.
    bool SkipInsteadRestart = false;                      ///< The HUD offers skip instead of restart.
    float SkipButtonShowDelay = 5.0f;                     ///< Seconds; carried, not read.
    LocationType StartLocation = LocationType::Kitchen;   ///< Location while the stored one is None.
    bool HoldControl = false;                             ///< Hold-to-steer instead of release-to-fling.
    bool CyclicPermutation = false;                       ///< Swap level scenery on each repeat of the list.
    int ShowShopButtonAfterLevel = 15;                    ///< Lowest level number showing the shop button.

    /// The record as JSON, members in declaration order (for logs and the asset file).
    [[nodiscard]] nlohmann::ordered_json ToJson() const {
        return {{"Locations3D", Locations3D},
                {"RateUsAfterLevel", RateUsAfterLevel},
                {"FortunaCoins", FortunaCoins},
                {"FortunaGifts", FortunaGifts},
                {"FortunaSpinsCount", FortunaSpinsCount},
                {"ChestCoins", ChestCoins},
                {"GiftCoins", GiftCoins},
                {"ForceInsteadDeath", ForceInsteadDeath},
                {"SkipInsteadRestart", SkipInsteadRestart},
                {"SkipButtonShowDelay", SkipButtonShowDelay},
                {"StartLocation", static_cast<int>(StartLocation)},
                {"HoldControl", HoldControl},
                {"CyclicPermutation", CyclicPermutation},
                {"ShowShopButtonAfterLevel", ShowShopButtonAfterLevel}};
    }

    bool operator==(const RemoteConfigData&) const = default;
};
