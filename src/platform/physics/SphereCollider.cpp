/*
 * Hands the shape code an unscaled centre and radius, and registers both for reflection on top of
 * the Collider fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform {

detail::ShapeDesc SphereCollider::Describe() const {
    return {.Kind = detail::ShapeKind::Sphere, .Centre = Center, .Radius = Radius};
}

REFLECT_COMPONENT(SphereCollider) {
    type.Base<Collider>().Field("Center", &SphereCollider::Center).Field("Radius", &SphereCollider::Radius);
}

} // namespace Platform
