#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace Platform {

/// The convex hull of a set of points.
class MeshCollider final : public Collider {
public:
    std::vector<glm::vec3> Points; ///< Hull points in the object's local space, metres.

    [[nodiscard]] detail::ShapeDesc Describe() const override;
};

} // namespace Platform
