#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

/// An oriented box.
class BoxCollider final : public Collider {
public:
    glm::vec3 Center{0.0f}; ///< In the object's local space, metres.
    glm::vec3 Size{1.0f};   ///< Edge lengths before the object's scale, metres.

    [[nodiscard]] detail::ShapeDesc Describe() const override;
};

} // namespace Platform
