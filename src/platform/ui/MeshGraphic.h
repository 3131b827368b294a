#pragma once

#include "platform/ui/Graphic.h"

#include <vector>

namespace Platform::UI {

/// Geometry written by code (the roadmap's thick line): vertices in local UI units, triangles as
/// index triples, a colour per vertex (missing colours are white). Call SetVerticesDirty after
/// changing the lists.
class MeshGraphic : public Graphic {
public:
    std::vector<glm::vec2> Vertices;
    std::vector<int> Triangles;
    std::vector<glm::vec4> Colors;

    /// Replaces the geometry with a polyline of the given thickness (UI units) and marks it for redraw.
    void SetPolyline(const std::vector<glm::vec2>& points, float thickness);

protected:
    void Populate(UIMesh& mesh) override;
};

} // namespace Platform::UI
