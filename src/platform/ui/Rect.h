#pragma once

#include <glm/glm.hpp>

namespace Platform::UI {

/// An axis-aligned rectangle: lower-left corner and size (y grows upwards).
struct Rect {
    glm::vec2 Min{0.0f};
    glm::vec2 Size{0.0f};

    [[nodiscard]] glm::vec2 Max() const { return Min + Size; }
    [[nodiscard]] glm::vec2 Center() const { return Min + Size * 0.5f; }
    [[nodiscard]] bool Contains(glm::vec2 point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x <= Min.x + Size.x && point.y <= Min.y + Size.y;
    }
    /// The overlap of two rectangles (zero size when they do not meet).
    [[nodiscard]] Rect Intersect(const Rect& other) const {
        const glm::vec2 lo = glm::max(Min, other.Min);
        const glm::vec2 hi = glm::max(lo, glm::min(Max(), other.Max()));
        return {lo, hi - lo};
    }
    bool operator==(const Rect&) const = default;
};

} // namespace Platform::UI
