/*
 * Builds the mesh of a thick line from points given in grid cells. Populate scales the points by
 * the element's size, emits four vertices for each segment, and then joins all the vertex pairs
 * into one strip. SetPoints replaces the points and marks the vertices dirty; code that writes the
 * public _points directly has to do that marking itself.
 */
#include "ui/screens/UILineRenderer.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <glm/trigonometric.hpp>

void UILineRenderer::SetPoints(std::vector<glm::vec2> points) {
    _points = std::move(points);
    SetVerticesDirty();
}

void UILineRenderer::Populate(Platform::UI::UIMesh& mesh) {
    const glm::vec2 size = GetRectTransform().Size();
    _width = size.x;
    _height = size.y;
    // A grid size of zero gives a zero cell, which collapses that axis onto the origin instead of
    // dividing by zero.
    _unitWidth = _gridSize.x != 0.0f ? _width / _gridSize.x : 0.0f;
    _unitHeight = _gridSize.y != 0.0f ? _height / _gridSize.y : 0.0f;
    if (_points.size() < 2) {
        return;
    }
    const glm::vec4 colour = Color;
    const auto addVertex = [&](glm::vec2 offset, float degrees, glm::vec2 point) {
        const float radians = glm::radians(degrees);
        const glm::vec2 turned(offset.x * std::cos(radians) - offset.y * std::sin(radians),
                               offset.x * std::sin(radians) + offset.y * std::cos(radians));
        mesh.Vertices.push_back(
            {turned + glm::vec2(_unitWidth * point.x, _unitHeight * point.y), {0.5f, 0.5f}, colour});
    };
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        const glm::vec2 p = _points[i];
        const glm::vec2 q = _points[i + 1];
        // The direction is measured after scaling, since cells need not be square. The extra 90
        // degrees turns the sideways offsets across the segment: a level segment of thickness 3
        // gets vertices 1.5 below and 1.5 above each end.
        const float angle =
            glm::degrees(std::atan2((q.y - p.y) * _unitHeight, (q.x - p.x) * _unitWidth)) + 90.0f;
        for (const glm::vec2 point : {p, q}) {
            addVertex({-_thickness / 2.0f, 0.0f}, angle, point);
            addVertex({_thickness / 2.0f, 0.0f}, angle, point);
        }
    }
    // Joins every vertex pair to the next, the joints between segments included.
    const auto count = static_cast<std::uint32_t>(mesh.Vertices.size());
    // Three points make 2 segments and 8 vertices, so k runs over 0, 1 and 2: two segment quads
    // with a joint quad between them. Indices count from 0, which relies on the mesh being empty
    // when Populate starts.
    for (std::uint32_t k = 0; 2 * k + 3 < count; ++k) {
        const std::uint32_t v = 2 * k;
        mesh.AddTriangle({}, v, v + 1, v + 3);
        mesh.AddTriangle({}, v + 3, v + 2, v);
    }
}

REFLECT_COMPONENT(UILineRenderer) {
    type.Base<Platform::UI::Graphic>()
        .Field("_gridSize", &UILineRenderer::_gridSize)
        .Field("_points", &UILineRenderer::_points)
        .Field("_thickness", &UILineRenderer::_thickness);
}
