#pragma once

#include "platform/engine/Component.h"
#include "platform/physics/detail/ShapeDesc.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

/// How AddForce and AddTorque change the motion.
enum class ForceMode {
    Force,          ///< Continuous force over the next step: Δv = F·dt/m.
    Acceleration,   ///< Continuous acceleration over the next step, mass ignored: Δv = a·dt.
    Impulse,        ///< Instant impulse: Δv = J/m.
    VelocityChange, ///< Instant change of velocity, mass ignored.
};

/// Discrete detection tests poses at each step; continuous also sweeps fast bodies between them.
enum class CollisionDetection { Discrete, Continuous };

/// Axes a body may not move along or turn about, in world space. Combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint32_t>(a) & 0x7Eu);
}

/// Puts its object under physics: the colliders on it and below it move as one body.
/// The authored fields may change at any time; the next physics step applies them.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass = 1.0f;         ///< Kilograms.
    float Drag = 0.0f;         ///< Linear slowing per second: v is divided by 1 + Drag·dt each step.
    float AngularDrag = 0.05f; ///< Angular slowing per second, like Drag.
    bool UseGravity = true;    ///< Whether the world's gravity pulls it.
    bool IsKinematic = false;  ///< Moved only by its transform and MovePosition; pushes dynamic bodies.
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;
    CollisionDetection Detection = CollisionDetection::Discrete;

    /// Metres per second.
    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    /// Radians per second, world axes.
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    /// Pose of the body in the physics world (equals the transform after each step).
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    /// Teleports the body and its transform; velocity is kept.
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: pushes and turns the body.
    void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
    /// Kinematic: moves there over the next step, pushing what is in the way. Dynamic: teleports.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    [[nodiscard]] bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldImpl;
    friend class detail::SoftBodies;
    friend class detail::Queries;
    detail::BodyRecord* _record = nullptr;
};

} // namespace Platform
