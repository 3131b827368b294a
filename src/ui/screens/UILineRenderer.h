#pragma once

#include "platform/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <vector>

/// A thick polyline drawn as UI: points in grid units of the element (a grid of 2 × 2 puts ±1 at
/// its edges, measured from its pivot), one quad strip joining each point to the next.
class UILineRenderer : public Platform::UI::Graphic {
public:
    glm::vec2 _gridSize{1.0f, 1.0f}; ///< Whole cells across and up the element.
    std::vector<glm::vec2> _points;  ///< In grid units.
    float _thickness = 3.0f;         ///< UI units.

    /// Takes new points and marks the line for redraw.
    void SetPoints(std::vector<glm::vec2> points);
    [[nodiscard]] const std::vector<glm::vec2>& Points() const { return _points; }

protected:
    void Populate(Platform::UI::UIMesh& mesh) override;

private:
    float _width = 0.0f;
    float _height = 0.0f;
    float _unitWidth = 0.0f;
    float _unitHeight = 0.0f;
};
