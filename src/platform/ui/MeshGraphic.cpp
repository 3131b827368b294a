/*
 * Holds geometry supplied by code and copies it into the UI mesh. SetPolyline fills the lists and
 * marks the vertices dirty; Populate tints the vertices and checks the indices, so lists filled by
 * hand pass the same test.
 */
#include "platform/ui/MeshGraphic.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

namespace Platform::UI {

REFLECT_COMPONENT(MeshGraphic) {
    type.Base<Graphic>()
        .Field("Vertices", &MeshGraphic::Vertices)
        .Field("Triangles", &MeshGraphic::Triangles)
        .Field("Colors", &MeshGraphic::Colors);
}

void MeshGraphic::SetPolyline(const std::vector<glm::vec2>& points, float thickness) {
    Vertices.clear();
    Triangles.clear();
    Colors.clear();
    const float half = thickness * 0.5f;
    // Written as i + 1 because size() - 1 would wrap round on an empty list. Fewer than two points
    // leave the geometry empty.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 along = points[i + 1] - points[i];
        const float length = glm::length(along);
        // Two equal points have no direction, and the division below would be by zero.
        if (length <= 0.0f) {
            continue;
        }
        // Perpendicular to the segment and half the thickness long: (0, 0) to (10, 0) with
        // thickness 4 gives (0, 2). Each segment gets its own four vertices, so nothing fills the
        // gap at a bend.
        const glm::vec2 side = glm::vec2(-along.y, along.x) / length * half;
        const int first = static_cast<int>(Vertices.size());
        Vertices.insert(Vertices.end(),
                        {points[i] - side, points[i] + side, points[i + 1] + side, points[i + 1] - side});
        Triangles.insert(Triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    SetVerticesDirty();
}

void MeshGraphic::Populate(UIMesh& mesh) {
    for (size_t i = 0; i < Vertices.size(); ++i) {
        const glm::vec4 colour = i < Colors.size() ? Colors[i] : glm::vec4(1.0f);
        mesh.Vertices.push_back({Vertices[i], {0.5f, 0.5f}, colour * Color});
    }
    const auto count = static_cast<int>(Vertices.size());
    // An incomplete last triple is left out: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < Triangles.size(); i += 3) {
        const int a = Triangles[i];
        const int b = Triangles[i + 1];
        const int c = Triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            Log::Warning("MeshGraphic on \"" + GetGameObject().Path() +
                         "\": triangle index out of range, skipped");
            continue;
        }
        mesh.AddTriangle({}, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                         static_cast<std::uint32_t>(c));
    }
}

} // namespace Platform::UI
