#pragma once

#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/Records.h"

#include <optional>
#include <vector>

namespace Platform::detail {

class WorldImpl;

/// Ray, overlap and closest-point queries against the world.
class Queries {
public:
    static std::optional<RaycastHit> Raycast(const WorldImpl& world, glm::vec3 origin, glm::vec3 direction,
                                             float maxDistance, std::uint32_t mask, QueryTriggers triggers);
    static std::vector<RaycastHit> RaycastAll(const WorldImpl& world, glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance, std::uint32_t mask, QueryTriggers triggers);
    static std::vector<Collider*> OverlapSphere(const WorldImpl& world, glm::vec3 centre, float radius,
                                                std::uint32_t mask, QueryTriggers triggers);
    /// World point of a collider nearest to a world point.
    static btVector3 ClosestPoint(const WorldImpl& world, const ColliderRecord& collider,
                                  const btVector3& point);
    /// Whether a world point lies inside (or on) a collider.
    static bool Contains(const WorldImpl& world, const ColliderRecord& collider, const btVector3& point);
};

} // namespace Platform::detail
