#pragma once

#include "platform/physics/detail/ShapeDesc.h"

#include <btBulletCollisionCommon.h>
#include <memory>
#include <vector>

namespace Platform::detail {

/// Builds the Bullet shape of a collider, scaled, centred on the shape frame.
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const std::vector<glm::vec3>& points,
                                             glm::vec3 scale);
/// Offset of the shape frame from the object's origin, in the object's rotated frame.
glm::vec3 ShapeOffset(const ShapeDesc& desc, glm::vec3 scale);
/// The point of a shape nearest to a point, both in the shape frame; a point inside is returned as is.
btVector3 ClosestPointLocal(const btCollisionShape& shape, const ShapeDesc& desc, glm::vec3 scale,
                            const btVector3& point);

} // namespace Platform::detail
