/*
 * Describes a box by its local centre and unscaled edge lengths, and registers both fields for
 * reflection.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform {

detail::ShapeDesc BoxCollider::Describe() const {
    return {.Kind = detail::ShapeKind::Box, .Centre = Center, .Size = Size};
}

REFLECT_COMPONENT(BoxCollider) {
    type.Base<Collider>().Field("Center", &BoxCollider::Center).Field("Size", &BoxCollider::Size);
}

} // namespace Platform
