#pragma once

#include "platform/engine/EngineSystem.h"

#include <vector>

namespace Platform {

class NavMeshSurface;
class NavMeshObstacle;

/// The navigation meshes and obstacles of one engine; applies carving at the end of each frame,
/// so queries of the next frame see where the obstacles went.
class NavWorld final : public EngineSystem {
public:
    /// The current engine's navigation; adds it to the engine when missing.
    static NavWorld& Get();
    static NavWorld* Find();

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

    [[nodiscard]] const std::vector<NavMeshSurface*>& Surfaces() const { return _surfaces; }
    [[nodiscard]] const std::vector<NavMeshObstacle*>& Obstacles() const { return _obstacles; }

    /// Moves the carved holes to where the obstacles are and rebuilds the tiles they touch.
    void UpdateCarving();
    void OnEndFrame() override { UpdateCarving(); }

private:
    std::vector<NavMeshSurface*> _surfaces;
    std::vector<NavMeshObstacle*> _obstacles;
};

} // namespace Platform
