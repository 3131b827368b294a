#pragma once

#include <glm/vec2.hpp>

/// One coin's way into the counter: from its spread launch point out to a midway point, then into
/// the counter's icon. Points are in the counter's coordinates (UI units).
struct CoinFlight {
    /// Where the icon is and how big, after a step.
    struct Pose {
        glm::vec2 Position{0.0f};
        float Scale = 1.0f; ///< Uniform scale of the icon.
    };

    glm::vec2 StartPoint{0.0f}; ///< The launch point with the launch spread.
    glm::vec2 MidPoint{0.0f};   ///< The launch point with the midway spread.
    float Speed = 1.0f;         ///< Flight fractions per second before the scale divides it.
    float T = 0.0f;             ///< Progress 0..1; the icon lands at 1.

    /// Draws a flight from launch point from: both spreads (UI units) times scale, each axis uniform
    /// in [-spread, +spread]; the speed uniform in [0.5, 1.5] × speed.
    [[nodiscard]] static CoinFlight Draw(glm::vec2 from, float spawnSpread, float midSpread, float speed,
                                         float scale);

    /// Moves on by dt seconds toward end. movePercent01 is the share of the flight spent on the
    /// first leg; scale slows the flight down.
    Pose Advance(float dt, float scale, float movePercent01, glm::vec2 end);

    [[nodiscard]] bool Landed() const { return T >= 1.0f; }
};
