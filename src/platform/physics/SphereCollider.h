#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

/// A sphere; a non-uniform scale uses its largest axis.
class SphereCollider final : public Collider {
public:
    glm::vec3 Center{0.0f}; ///< In the object's local space, metres.
    float Radius = 0.5f;    ///< Before the object's scale, metres.

    [[nodiscard]] detail::ShapeDesc Describe() const override;
};

} // namespace Platform
