#pragma once

#include "platform/engine/Component.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/detail/ShapeDesc.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace Platform {

class Rigidbody;

/// A shape that collides or, as a trigger, reports overlaps. Under a Rigidbody it joins
/// that body; with no body above it, it is static. The component's enabled flag switches it.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger = false;  ///< Reports OnTrigger* instead of colliding.
    PhysicMaterial Material; ///< Friction and bounciness of the surface.

    /// The body this collider moves with, or null when static or not in the world.
    [[nodiscard]] Rigidbody* AttachedRigidbody() const;
    /// The point of this collider nearest to a world position; a point inside is its own closest point.
    [[nodiscard]] glm::vec3 ClosestPoint(glm::vec3 position) const;
    /// Identity used to order contact callbacks; stable for the collider's life.
    [[nodiscard]] std::uint32_t Id() const { return _id; }
    /// The authored shape, unscaled, in the object's local space.
    [[nodiscard]] virtual detail::ShapeDesc Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldImpl;
    friend class detail::SoftBodies;
    friend class detail::Queries;
    detail::ColliderRecord* _record = nullptr;
    std::uint32_t _id;
};

} // namespace Platform
