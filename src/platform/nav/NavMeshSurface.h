#pragma once

#include "platform/engine/Component.h"
#include "platform/nav/NavMeshBuildSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

namespace detail {
class TiledNavMesh;
}

/// A navigation mesh built at run time over the colliders of some layers.
class NavMeshSurface final : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    std::uint32_t LayerMask = 0xffffffffu; ///< Layers whose colliders form the walkable ground.
    int DefaultArea = 0;                   ///< Area of every polygon built.
    int AgentTypeID = 0;                   ///< Build settings used.

    /// Builds (or rebuilds) the mesh from the colliders as they are now; false with nothing walkable.
    bool BuildNavMesh();
    /// Drops the built mesh.
    void RemoveData();
    [[nodiscard]] bool HasData() const { return _mesh != nullptr; }
    /// Why the last build failed, empty after a success.
    [[nodiscard]] const std::string& BuildError() const { return _buildError; }
    [[nodiscard]] detail::TiledNavMesh* Mesh() const { return _mesh.get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<detail::TiledNavMesh> _mesh;
    std::string _buildError;
};

} // namespace Platform
