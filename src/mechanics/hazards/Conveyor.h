#pragma once

#include "mechanics/BodiesInside.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Rigidbody;
} // namespace Platform

/// A belt surface: bodies lying on it are carried along its local x axis.
class Conveyor final : public Platform::Component {
public:
    float Speed = 1.5f; ///< Belt speed along local +x, m/s (negative runs the other way).
    float Grip = 50.0f; ///< How fast a body on the belt takes up its speed, per second (50 or more: at once).

    void OnCollisionEnter(const Platform::Collision& collision) override;
    void OnCollisionExit(const Platform::Collision& collision) override;
    void FixedUpdate() override;

    /// World direction of the belt's motion.
    [[nodiscard]] glm::vec3 Direction() const;
    /// Number of bodies on the belt.
    [[nodiscard]] int BodyCount() const { return _bodies.Count(); }

private:
    void Carry(Platform::Rigidbody& body, float step) const;

    BodiesInside _bodies;
};
