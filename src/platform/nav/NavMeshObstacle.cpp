/*
 * Registers an obstacle with the NavWorld while it is enabled and works out the upright world
 * cylinder that carving cuts for it.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

namespace Platform {

NavMeshObstacle::Footprint NavMeshObstacle::WorldFootprint() const {
    const Transform& transform = GetTransform();
    // Mirrored objects have negative scale, which would otherwise give a negative radius or
    // height.
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    const float height = Height * scale.y;
    const glm::vec3 centre = transform.TransformPoint(Center);
    // The larger horizontal scale keeps the circle covering a stretched object: radius 0.5 at
    // scale (1, 1, 3) gives 1.5. The base lies half the height below the centre along world up,
    // whatever the rotation.
    return {centre - glm::vec3(0.0f, height * 0.5f, 0.0f), Radius * std::max(scale.x, scale.z), height};
}

void NavMeshObstacle::OnEnable() {
    NavWorld::Get().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavWorld* world = NavWorld::Find()) {
        world->RemoveObstacle(*this);
    }
}

} // namespace Platform

using Platform::NavMeshObstacle;
REFLECT_COMPONENT(NavMeshObstacle) {
    type.Field("Center", &NavMeshObstacle::Center)
        .Field("Radius", &NavMeshObstacle::Radius)
        .Field("Height", &NavMeshObstacle::Height)
        .Field("Carving", &NavMeshObstacle::Carving)
        .Field("CarveOnlyStationary", &NavMeshObstacle::CarveOnlyStationary)
        .Field("CarvingMoveThreshold", &NavMeshObstacle::CarvingMoveThreshold);
}
