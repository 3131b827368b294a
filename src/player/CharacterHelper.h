#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace Norvo::Engine {

/// How a character probes the ground ahead of it.
struct CalculateDirectionSettings {
    int RaysCount = 4;                ///< Fan steps; RaysCount + 1 rays are cast, at least 1.
    std::uint32_t Layers = ~0u;       ///< Layer mask of the ground.
    float PlusMinusAngle = 45.0f;     ///< Half the fan's width, degrees.
    float RaycastingPositionY = 0.5f; ///< Height above the position the probes start from, m.
    float RaycastingRadius = 1.0f;    ///< How far ahead the probes start, m.
    float RaycastingDepth = 1.0f;     ///< Length of each downward probe, m.
};

/// Ground tests for characters that walk on level geometry.
class CharacterHelper {
public:
    /// Mean of the directions, in a fan about input around the vertical, in which the ground goes
    /// on; the zero vector when none does.
    [[nodiscard]] static glm::vec3 CalculateDirection(glm::vec3 input, glm::vec3 position,
                                                      const CalculateDirectionSettings& settings);
    /// True when a probe straight down, RaycastingRadius ahead along direction, meets the ground.
    [[nodiscard]] static bool CanMove(glm::vec3 direction, glm::vec3 position,
                                      const CalculateDirectionSettings& settings);
};

} // namespace Norvo::Engine
