#pragma once

#include "platform/engine/Component.h"

#include <glm/glm.hpp>

/// The box in the play plane the sausage must stay in; leaving it loses the level.
class LevelBounds final : public Platform::Component {
public:
    /// Fits the shared 8 m table with its top at y = -1: off its ends or below it is out.
    static constexpr glm::vec2 DEFAULT_MIN{-7.0f, -3.5f};
    static constexpr glm::vec2 DEFAULT_MAX{7.0f, 1000.0f};

    glm::vec2 Min = DEFAULT_MIN; ///< Lower left corner, world metres.
    glm::vec2 Max = DEFAULT_MAX; ///< Upper right corner, world metres.

    /// True while the point lies within the box (edges included).
    [[nodiscard]] bool Contains(glm::vec3 point) const { return Contains(point, Min, Max); }
    [[nodiscard]] static bool Contains(glm::vec3 point, glm::vec2 min, glm::vec2 max) {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};
