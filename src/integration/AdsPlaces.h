#pragma once

/// The rewarded placements a button can follow (AdsService::AdsPlace gives each one's advert place).
enum class AdsPlaces {
    MultiplyCoins = 0,
    GetCoins = 1,
    GetItem = 2,
    GetKeys = 3,
    GetSpin = 4,
    SkipLevel = 5
};
