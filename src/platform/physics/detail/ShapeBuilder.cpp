/*
 * Turns an authored shape description and a scale into a Bullet shape centred on its own shape
 * frame, and finds nearest points in that same frame. BuildShape bakes the scale into the shape's
 * dimensions or points, while ShapeOffset gives the shift from the object's origin to the frame.
 * ClosestPointLocal reads its sizes back from the built shape and casts by Kind without checking,
 * so shape and description must belong together.
 */
#include "platform/physics/detail/ShapeBuilder.h"

#include "platform/physics/detail/Convert.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btConvexHullComputer.h>
#include <algorithm>
#include <cmath>

namespace Platform::detail {

namespace {

constexpr btScalar DEFAULT_MARGIN = 0.04;
constexpr float MIN_EXTENT = 1e-4f;

/// The two scale factors across a capsule's axis; the larger one sets its radius.
float CrossScale(glm::vec3 scale, int axis) {
    // Starting from zero keeps the result from going negative. With scale (1, 3, 2) and axis 1 the
    // y factor is skipped and the result is 2.
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) {
            largest = std::max(largest, scale[i]);
        }
    }
    return largest;
}

std::unique_ptr<btCollisionShape> BuildHull(const std::vector<glm::vec3>& points, glm::vec3 scale) {
    std::vector<double> coords;
    coords.reserve(points.size() * 3);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (glm::vec3 p : points) {
        const glm::vec3 s = p * scale;
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
        coords.insert(coords.end(), {s.x, s.y, s.z});
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // Fewer than four points cannot enclose a volume, so they are used as they are, with no margin
    // to add thickness.
    if (points.size() < 4) {
        for (glm::vec3 p : points) {
            hull->addPoint(ToBt(p * scale), false);
        }
        hull->setMargin(0.0);
        hull->recalcLocalAabb();
        return hull;
    }
    // Shrink the hull by the margin Bullet adds back around it, so the surface stays where authored.
    const glm::vec3 extent = hi - lo;
    // The margin is at most a tenth of the thinnest extent: 1 x 1 x 0.2 gives 0.02 instead of
    // 0.04, and a flat set of points gives 0, so nothing is shrunk.
    const double margin = std::min<double>(DEFAULT_MARGIN, 0.1 * std::min({extent.x, extent.y, extent.z}));
    btConvexHullComputer computer;
    // The last argument limits the shrink to a quarter of the hull's inner radius, so the returned
    // amount can be smaller than the margin asked for. A negative result means that no hull was
    // left.
    const btScalar shrunk = computer.compute(coords.data(), 3 * static_cast<int>(sizeof(double)),
                                             static_cast<int>(points.size()), margin, 0.25);
    if (shrunk < 0 || computer.vertices.size() == 0) {
        for (glm::vec3 p : points) {
            hull->addPoint(ToBt(p * scale), false);
        }
        hull->setMargin(0.0);
    } else {
        for (int i = 0; i < computer.vertices.size(); ++i) {
            hull->addPoint(computer.vertices[i], false);
        }
        // Uses the amount really shrunk, not the one asked for, or the surface would end up
        // outside the authored one.
        hull->setMargin(shrunk);
    }
    // Points were added without updating the bounds, so they are worked out once here, after the
    // margin that they include is set.
    hull->recalcLocalAabb();
    return hull;
}

} // namespace

glm::vec3 ShapeOffset(const ShapeDesc& desc, glm::vec3 scale) {
    // Hull points already carry their position relative to the object's origin, so a further
    // offset would count it twice.
    return desc.Kind == ShapeKind::ConvexHull ? glm::vec3(0.0f) : desc.Centre * scale;
}

std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc, const std::vector<glm::vec3>& points,
                                             glm::vec3 scale) {
    switch (desc.Kind) {
    case ShapeKind::Box: {
        const glm::vec3 half = glm::max(glm::abs(desc.Size * scale) * 0.5f, glm::vec3(MIN_EXTENT));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The box keeps its size; only its corners round off by the margin, so keep that small for thin
        // boxes.
        box->setMargin(std::min<btScalar>(DEFAULT_MARGIN, 0.2 * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ShapeKind::Sphere: {
        const float radius =
            std::max(std::abs(desc.Radius) * std::max({scale.x, scale.y, scale.z}), MIN_EXTENT);
        return std::make_unique<btSphereShape>(radius);
    }
    case ShapeKind::Capsule: {
        const int axis = std::clamp(desc.Axis, 0, 2);
        const float radius = std::max(std::abs(desc.Radius) * CrossScale(scale, axis), MIN_EXTENT);
        // Bullet wants the length between the two cap centres, while Height runs from tip to tip.
        // Height 2 and radius 0.5 at scale 1 give 1; a capsule shorter than its two caps gets 0
        // and becomes a sphere.
        const float cylinder = std::max(std::abs(desc.Height) * scale[axis] - 2.0f * radius, 0.0f);
        if (axis == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        }
        if (axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        }
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ShapeKind::ConvexHull:
        return BuildHull(points, scale);
    }
    // Reached only by a Kind outside the enumerators; the tiny sphere keeps the result non-null.
    return std::make_unique<btSphereShape>(MIN_EXTENT);
}

btVector3 ClosestPointLocal(const btCollisionShape& shape, const ShapeDesc& desc, glm::vec3 scale,
                            const btVector3& point) {
    switch (desc.Kind) {
    case ShapeKind::Box: {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        return {std::clamp(point.x(), -half.x(), half.x()), std::clamp(point.y(), -half.y(), half.y()),
                std::clamp(point.z(), -half.z(), half.z())};
    }
    case ShapeKind::Sphere: {
        const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
        const btScalar length = point.length();
        // The comparison also covers a point at the centre, so there is no division by zero. For
        // radius 1, (3, 0, 0) is scaled by 1/3 to (1, 0, 0).
        return length <= radius ? point : point * (radius / length);
    }
    case ShapeKind::Capsule: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const int axis = capsule.getUpAxis();
        const btScalar half = capsule.getHalfHeight();
        btVector3 onAxis(0, 0, 0);
        // The nearest point on the segment between the cap centres reduces the rest to the sphere
        // case around that point.
        onAxis[axis] = std::clamp(point[axis], -half, half);
        const btVector3 away = point - onAxis;
        const btScalar length = away.length();
        const btScalar radius = capsule.getRadius();
        return length <= radius ? point : onAxis + away * (radius / length);
    }
    case ShapeKind::ConvexHull: {
        // A sphere of radius zero stands in for the point, so the distance GJK finds between the
        // two shapes is that from point to hull.
        btSphereShape probe(0.0);
        btVoronoiSimplexSolver simplex;
        btGjkPairDetector gjk(&probe, static_cast<const btConvexShape*>(&shape), &simplex, nullptr);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = btTransform(btQuaternion::getIdentity(), point);
        input.m_transformB = btTransform::getIdentity();
        btPointCollector result;
        gjk.getClosestPoints(input, result, nullptr);
        // No result, or a distance of practically zero, is taken as touching or inside, where the
        // point is its own answer.
        if (!result.m_hasResult || result.m_distance <= btScalar(1e-6)) {
            return point;
        }
        return result.m_pointInWorld;
    }
    }
    (void)scale;
    return point;
}

} // namespace Platform::detail
