#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

/// A capsule along one local axis.
class CapsuleCollider final : public Collider {
public:
    glm::vec3 Center{0.0f}; ///< In the object's local space, metres.
    float Radius = 0.5f;    ///< Before the object's scale, metres.
    float Height = 2.0f;    ///< Tip to tip before the object's scale, metres.
    int Direction = 1;      ///< Axis of the capsule: 0 x, 1 y, 2 z.

    [[nodiscard]] detail::ShapeDesc Describe() const override;
};

} // namespace Platform
