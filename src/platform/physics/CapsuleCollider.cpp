/*
 * Describes a capsule in unscaled local units and registers its fields for reflection.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform {

detail::ShapeDesc CapsuleCollider::Describe() const {
    // Height goes out with both caps included; AppendShape subtracts twice the radius to get the
    // straight part.
    return {.Kind = detail::ShapeKind::Capsule,
            .Centre = Center,
            .Radius = Radius,
            .Height = Height,
            .Axis = Direction};
}

REFLECT_COMPONENT(CapsuleCollider) {
    type.Base<Collider>()
        .Field("Center", &CapsuleCollider::Center)
        .Field("Radius", &CapsuleCollider::Radius)
        .Field("Height", &CapsuleCollider::Height)
        .Field("Direction", &CapsuleCollider::Direction);
}

} // namespace Platform
