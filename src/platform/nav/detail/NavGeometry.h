#pragma once

#include "platform/physics/detail/ShapeDesc.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Platform::detail {

/// Triangles in world space, the input of a mesh build.
struct TriangleSoup {
    std::vector<float> Vertices; ///< x, y, z per vertex.
    std::vector<int> Indices;    ///< Three per triangle, wound so the outside faces the normal.
    glm::vec3 Min{1e30f};
    glm::vec3 Max{-1e30f};

    [[nodiscard]] int VertexCount() const { return static_cast<int>(Vertices.size() / 3); }
    [[nodiscard]] int TriangleCount() const { return static_cast<int>(Indices.size() / 3); }
    [[nodiscard]] bool Empty() const { return Indices.empty(); }
    /// Adds a triangle, flipped when needed so its normal points away from inside.
    void AddOutward(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside);
};

/// Appends the surface of one collider shape placed by a local-to-world matrix.
void AppendShape(TriangleSoup& soup, const ShapeDesc& shape, const glm::mat4& localToWorld);

/// The solid, enabled colliders on the masked layers of every loaded scene.
[[nodiscard]] TriangleSoup CollectColliders(std::uint32_t layerMask);

} // namespace Platform::detail
