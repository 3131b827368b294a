#pragma once

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshPath.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace Platform {

/// A point found on the mesh.
struct NavMeshHit {
    glm::vec3 Position{0.0f};
    float Distance = 0.0f; ///< From the sampled point, metres.
};

/// Queries over every navigation mesh built in the current engine.
class NavMesh {
public:
    static constexpr std::uint32_t ALL_AREAS = 0xffffffffu;

    /// The mesh point nearest a position within maxDistance metres, if any.
    [[nodiscard]] static std::optional<NavMeshHit> SamplePosition(glm::vec3 position, float maxDistance,
                                                                  std::uint32_t areaMask = ALL_AREAS);
    /// Fills path from source to target over the given areas; false when no path was found.
    static bool CalculatePath(glm::vec3 source, glm::vec3 target, std::uint32_t areaMask, NavMeshPath& path);
    /// Where a straight walk along the mesh from source toward target first meets an edge (a wall
    /// or a hole); none when it gets through or source is off the mesh.
    [[nodiscard]] static std::optional<NavMeshHit> Raycast(glm::vec3 source, glm::vec3 target,
                                                           std::uint32_t areaMask = ALL_AREAS);
    /// Area number of a name ("Walkable" 0, "Not Walkable" 1, "Jump" 2), or -1.
    [[nodiscard]] static int GetAreaFromName(std::string_view name);
    /// The build settings of an agent type; every id gets those of id 0.
    [[nodiscard]] static NavMeshBuildSettings GetSettingsByID(int agentTypeID);
};

} // namespace Platform
