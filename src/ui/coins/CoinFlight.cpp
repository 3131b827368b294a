#include "ui/coins/CoinFlight.h"

#include "platform/engine/Random.h"

#include <algorithm>
#include <glm/common.hpp>

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

glm::vec2 Spread(float spread, float scale) {
    const float x = Platform::Random::Range(-spread, spread);
    const float y = Platform::Random::Range(-spread, spread);
    return glm::vec2(x, y) * scale;
}

} // namespace

CoinFlight CoinFlight::Draw(glm::vec2 from, float spawnSpread, float midSpread, float speed, float scale) {
    CoinFlight flight;
    flight.StartPoint = from + Spread(spawnSpread, scale);
    flight.MidPoint = from + Spread(midSpread, scale);
    flight.Speed = Platform::Random::Range(0.5f * speed, 1.5f * speed);
    flight.T = 0.0f;
    return flight;
}

CoinFlight::Pose CoinFlight::Advance(float dt, float scale, float movePercent01, glm::vec2 end) {
    movePercent01 = Clamp01(movePercent01);
    T += dt * Speed / scale;
    Pose pose;
    if (T > movePercent01) {
        T = std::clamp(T, movePercent01, 1.0f);
        // A first leg that is the whole flight leaves nothing of the second (and no 0 / 0).
        const float along =
            movePercent01 < 1.0f ? Clamp01((T - movePercent01) / (1.0f - movePercent01)) : 1.0f;
        pose.Position = glm::mix(MidPoint, end, along);
    } else {
        T = std::clamp(T, 0.0f, movePercent01);
        // Without a first leg the icon sets off from the midway point (and 0 / 0 is no progress).
        const float along = movePercent01 > 0.0f ? Clamp01(T / movePercent01) : 1.0f;
        pose.Position = glm::mix(StartPoint, MidPoint, along);
    }
    pose.Scale = glm::mix(1.0f, 1.0f / 1.5f, Clamp01(T));
    return pose;
}
