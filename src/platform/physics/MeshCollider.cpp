/*
 * Describes the collider as a convex hull through a pointer to its own Points, so the description
 * must not outlive the collider.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform {

detail::ShapeDesc MeshCollider::Describe() const {
    return {.Kind = detail::ShapeKind::ConvexHull, .Points = &Points};
}

REFLECT_COMPONENT(MeshCollider) {
    type.Base<Collider>().Field("Points", &MeshCollider::Points);
}

} // namespace Platform
