#pragma once

/// How one burst of coins flies into the counter.
struct SpawnCoinsData {
    float Scale = 1.0f;         ///< Multiplies the spreads; divides the flight speed and the counter growth.
    int MoneyScale = 1;         ///< Coins one flying icon stands for.
    float SpawnRadius = -1.0f;  ///< Launch spread in UI units; 0 or less: the counter's own.
    float MoveRadius = -1.0f;   ///< Midway spread in UI units; 0 or less: the counter's own.
    float MovePercent01 = 0.0f; ///< Share of the flight spent on the first leg.
    float MoneySpeed = -1.0f;   ///< Flight fractions per second; 0 or less: the counter's own.
    bool FinishHaptic = false;  ///< A light haptic tick on each landing.

    SpawnCoinsData() = default;
    SpawnCoinsData(float scale, int moneyScale, float spawnRadius, float moveRadius, float movePercent01,
                   float moneySpeed, bool finishHaptic)
        : Scale(scale), MoneyScale(moneyScale), SpawnRadius(spawnRadius), MoveRadius(moveRadius),
          MovePercent01(movePercent01), MoneySpeed(moneySpeed), FinishHaptic(finishHaptic) {}
};
