#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace Platform {

class Collider;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// Every layer except "Ignore Raycast" (layer 2), the default mask of queries.
inline constexpr std::uint32_t DEFAULT_RAYCAST_LAYERS = ~(1u << 2);
inline constexpr std::uint32_t ALL_LAYERS = ~0u;

/// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 Point{0.0f};  ///< World position, metres.
    glm::vec3 Normal{0.0f}; ///< Surface normal at the point.
    float Distance = 0.0f;  ///< From the ray's origin, metres.
    Platform::Collider* Collider = nullptr;
    Platform::Rigidbody* Rigidbody = nullptr; ///< The body of the collider, or null for static.
};

} // namespace Platform
