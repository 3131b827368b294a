/*
 * Answers mesh queries by going through the surfaces registered with the current engine's
 * NavWorld, skipping those without a built mesh. Sampling compares all of them, while paths and
 * raycasts settle on the first surface that fits, so registration order matters there. Without a
 * NavWorld the queries find nothing, and they do not create one.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/detail/TiledNavMesh.h"

#include <array>
#include <glm/glm.hpp>

namespace Platform {

namespace {

// The position in this array is the area number, so reordering it changes what GetAreaFromName
// returns.
constexpr std::array<std::string_view, 3> AREA_NAMES{"Walkable", "Not Walkable", "Jump"};

} // namespace

std::optional<NavMeshHit> NavMesh::SamplePosition(glm::vec3 position, float maxDistance,
                                                  std::uint32_t areaMask) {
    std::optional<NavMeshHit> best;
    if (NavWorld* world = NavWorld::Find()) {
        for (NavMeshSurface* surface : world->Surfaces()) {
            if (surface->Mesh() == nullptr) {
                continue;
            }
            auto hit = surface->Mesh()->Sample(position, maxDistance, areaMask);
            // On equal distances the surface registered earlier wins.
            if (hit && (!best || hit->Distance < best->Distance)) {
                best = hit;
            }
        }
    }
    return best;
}

bool NavMesh::CalculatePath(glm::vec3 source, glm::vec3 target, std::uint32_t areaMask, NavMeshPath& path) {
    path.ClearCorners();
    if (NavWorld* world = NavWorld::Find()) {
        for (NavMeshSurface* surface : world->Surfaces()) {
            if (surface->Mesh() == nullptr) {
                continue;
            }
            path._status = surface->Mesh()->FindPath(source, target, areaMask, path._corners);
            // A partial path also counts as found and ends the search, so callers that need to
            // arrive must check the path's status.
            if (path._status != NavMeshPathStatus::PathInvalid) {
                return true;
            }
        }
    }
    return false;
}

std::optional<NavMeshHit> NavMesh::Raycast(glm::vec3 source, glm::vec3 target, std::uint32_t areaMask) {
    if (NavWorld* world = NavWorld::Find()) {
        for (NavMeshSurface* surface : world->Surfaces()) {
            // The walk belongs to the first surface with a mesh point near the source, within two
            // agent radii: 2 * 0.2 = 0.4 metres at the default settings.
            if (surface->Mesh() == nullptr ||
                !surface->Mesh()->Sample(source, 2.0f * GetSettingsByID(0).AgentRadius, areaMask)) {
                continue;
            }
            if (auto hit = surface->Mesh()->Raycast(source, target, areaMask)) {
                return NavMeshHit{*hit, glm::distance(source, *hit)};
            }
            // This surface holds the source and nothing blocked the walk, so later surfaces are
            // not tried.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

int NavMesh::GetAreaFromName(std::string_view name) {
    for (std::size_t i = 0; i < AREA_NAMES.size(); ++i) {
        if (AREA_NAMES[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

NavMeshBuildSettings NavMesh::GetSettingsByID(int) {
    // The game has one kind of agent.
    return NavMeshBuildSettings{};
}

} // namespace Platform
