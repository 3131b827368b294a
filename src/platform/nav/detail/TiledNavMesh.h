#pragma once

#include "platform/engine/Result.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/detail/NavGeometry.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace Platform::detail {

/// Where an obstacle wants its hole: a cylinder standing on Base.
struct CarveRequest {
    const void* Key = nullptr; ///< The obstacle, for telling requests apart between frames.
    glm::vec3 Base{0.0f};
    float Radius = 0.0f; ///< Metres, before the agent radius is added.
    float Height = 0.0f;
    bool FollowWhileMoving = true; ///< Otherwise the hole moves only once the obstacle stands still.
    float MoveThreshold = 0.1f;    ///< Metres.
};

/// A tiled mesh with a tile cache, so carving rebuilds only the tiles a hole touches.
class TiledNavMesh {
public:
    ~TiledNavMesh();

    /// Builds from world-space triangles; fails when nothing in them is walkable.
    static Result<std::unique_ptr<TiledNavMesh>> Build(const TriangleSoup& soup,
                                                       const NavMeshBuildSettings& settings, int area);

    [[nodiscard]] std::optional<NavMeshHit> Sample(glm::vec3 position, float maxDistance,
                                                   std::uint32_t areaMask) const;
    /// Fills corners from source to target; the status says whether the end is reached.
    NavMeshPathStatus FindPath(glm::vec3 source, glm::vec3 target, std::uint32_t areaMask,
                               std::vector<glm::vec3>& corners) const;
    /// The first wall or hole edge a straight walk along the mesh from source toward target meets;
    /// none when the way is clear or source is off the mesh.
    [[nodiscard]] std::optional<glm::vec3> Raycast(glm::vec3 source, glm::vec3 target,
                                                   std::uint32_t areaMask) const;
    /// Carves exactly the requested holes, moving those whose obstacle moved, and rebuilds the tiles.
    void SyncObstacles(std::span<const CarveRequest> requests);

    [[nodiscard]] int PolygonCount() const;
    [[nodiscard]] int CarvedCount() const { return static_cast<int>(_carved.size()); }

private:
    struct Carved {
        unsigned int Ref = 0;
        glm::vec3 Base{0.0f};
        glm::vec3 LastSeen{0.0f};
        float Radius = 0.0f;
        float Height = 0.0f;
    };
    struct Parts;

    TiledNavMesh();
    bool AddHole(const CarveRequest& request, Carved& carved);
    void FlushTileCache();

    std::unique_ptr<Parts> _parts;
    NavMeshBuildSettings _settings;
    std::map<const void*, Carved> _carved;
};

} // namespace Platform::detail
