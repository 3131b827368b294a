#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>

namespace Platform {

/// The engine's uniform generator: integer ranges exclude the upper bound, float ranges include both.
class Random {
public:
    static void InitState(std::uint32_t seed);
    /// An integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// A float in [min, max].
    static float Range(float min, float max);
    /// A float in [0, 1].
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();

private:
    static std::mt19937& Generator();
};

} // namespace Platform
