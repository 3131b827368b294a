#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Platform::detail {

enum class ShapeKind { Box, Sphere, Capsule, ConvexHull };

/// The authored shape of a collider in its object's local space, before scaling.
struct ShapeDesc {
    ShapeKind Kind = ShapeKind::Box;
    glm::vec3 Centre{0.0f};
    glm::vec3 Size{1.0f}; ///< Box edge lengths.
    float Radius = 0.5f;
    float Height = 2.0f; ///< Capsule length from tip to tip.
    int Axis = 1;        ///< Capsule axis: 0 x, 1 y, 2 z.
    const std::vector<glm::vec3>* Points = nullptr;

    bool operator==(const ShapeDesc& other) const {
        return Kind == other.Kind && Centre == other.Centre && Size == other.Size && Radius == other.Radius &&
               Height == other.Height && Axis == other.Axis;
    }
};

struct ColliderRecord;
struct BodyRecord;
struct JointRecord;
struct SoftRecord;
class WorldImpl;
class SoftBodies;
class Queries;

} // namespace Platform::detail
