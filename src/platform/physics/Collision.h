#pragma once

#include <glm/glm.hpp>
#include <span>

namespace Platform {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch, seen from the receiving side.
struct ContactPoint {
    glm::vec3 Point{0.0f};   ///< World position, metres.
    glm::vec3 Normal{0.0f};  ///< Unit normal pointing from the other collider towards this one.
    float Separation = 0.0f; ///< Distance between the surfaces, negative when they overlap; metres.
    Platform::Collider* ThisCollider = nullptr;
    Platform::Collider* OtherCollider = nullptr;
};

/// What a collision callback receives about the other side of a contact.
/// Contacts point into a buffer that is valid only during the callback.
struct Collision {
    Platform::Collider* Collider = nullptr;     ///< The other collider.
    Platform::GameObject* GameObject = nullptr; ///< The other collider's object.
    Platform::Rigidbody* Rigidbody = nullptr; ///< The body the other collider belongs to, or null for static.
    std::span<const ContactPoint> Contacts;   ///< Empty on exit.
    glm::vec3 RelativeVelocity{0.0f}; ///< This body's velocity minus the other's before the step, m/s.
    glm::vec3 Impulse{0.0f};          ///< Total impulse the step applied to this side, N·s.
};

} // namespace Platform
