#pragma once

#include <glm/glm.hpp>

namespace Platform {

/// A half-line: where it starts and the unit direction it points in.
struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
    [[nodiscard]] glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace Platform
