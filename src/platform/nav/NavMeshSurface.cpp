/*
 * Builds a navigation mesh from colliders, owns it, and registers the surface with the NavWorld
 * while enabled so that queries and carving reach it.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/detail/TiledNavMesh.h"

namespace Platform {

// Defined here, where TiledNavMesh is a complete type, as the unique_ptr member needs.
NavMeshSurface::NavMeshSurface() = default;

// The world holds a plain pointer to this surface, so it must go before the memory does; removing
// it again after OnDisable does nothing.
NavMeshSurface::~NavMeshSurface() {
    if (NavWorld* world = NavWorld::Find()) {
        world->RemoveSurface(*this);
    }
}

bool NavMeshSurface::BuildNavMesh() {
    auto built = detail::TiledNavMesh::Build(detail::CollectColliders(LayerMask),
                                             NavMesh::GetSettingsByID(AgentTypeID), DefaultArea);
    // A failed rebuild also drops the previous mesh, so HasData turns false and queries skip this
    // surface.
    if (!built) {
        _buildError = built.Error();
        _mesh.reset();
        return false;
    }
    _buildError.clear();
    _mesh = std::move(built).Value();
    // Obstacles standing now are carved before anyone asks for a path.
    NavWorld::Get().UpdateCarving();
    return true;
}

void NavMeshSurface::RemoveData() {
    _mesh.reset();
}

void NavMeshSurface::OnEnable() {
    NavWorld::Get().AddSurface(*this);
}

void NavMeshSurface::OnDisable() {
    if (NavWorld* world = NavWorld::Find()) {
        world->RemoveSurface(*this);
    }
}

} // namespace Platform

using Platform::NavMeshSurface;
REFLECT_COMPONENT(NavMeshSurface) {
    type.Field("LayerMask", &NavMeshSurface::LayerMask)
        .Field("DefaultArea", &NavMeshSurface::DefaultArea)
        .Field("AgentTypeID", &NavMeshSurface::AgentTypeID)
        .Operation("BuildNavMesh", &NavMeshSurface::BuildNavMesh);
}
