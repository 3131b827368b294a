/*
 * Answers ray, sphere overlap and closest point questions against the Bullet world. Each query
 * runs a Bullet test with a collector that maps hits back to collider records, drops those the
 * mask or trigger setting excludes, and gathers the rest. Soft bodies are skipped before any
 * detailed test. Lists are ordered by distance or id, so the order in which Bullet reports hits
 * does not show in the result.
 */
#include "platform/physics/detail/Queries.h"

#include "platform/physics/Collider.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>

namespace Platform::detail {

namespace {

// Caps the ray so that even an infinite maxDistance yields a finite end point, from which hit
// distances are computed.
constexpr float MAX_RAY = 1e6f;

// The layer selects one bit: layer 3 needs mask bit 8. The layer must be below 32 for the shift to
// be valid. Triggers pass only when the query asks to collide with them.
bool Accepts(const ColliderRecord& collider, std::uint32_t mask, QueryTriggers triggers) {
    return collider.Alive && collider.Linked && (mask & (1u << collider.Layer)) != 0 &&
           (!collider.Trigger || triggers == QueryTriggers::Collide);
}

// Objects without a handle are treated like soft ones, since no collider could be looked up for
// them.
bool IsSoft(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* handle = static_cast<const Handle*>(object->getUserPointer());
    return handle == nullptr || handle->Kind == HandleKind::Soft;
}

/// Collects ray hits per collider, skipping colliders that hold the ray's origin.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(const WorldImpl& world, btVector3 from, btVector3 to, std::uint32_t mask,
                 QueryTriggers triggers, bool all)
        : _world(world), _from(from), _to(to), _mask(mask), _triggers(triggers), _all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return !IsSoft(proxy); }

    // The returned fraction tells Bullet how much of the ray is still of interest. A rejected hit
    // returns the current value, so colliders behind it can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Only shapes with parts supply local shape info; -1 stands for a hit without a child
        // index.
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* collider = WorldImpl::ColliderAt(result.m_collisionObject, child);
        if (collider == nullptr || !Accepts(*collider, _mask, _triggers) ||
            Queries::Contains(_world, *collider, _from)) {
            return m_closestHitFraction;
        }
        const btScalar fraction = result.m_hitFraction;
        if (!_all && fraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        // Bullet may report the normal in the object's own space, in which case it is rotated into
        // the world.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        if (normal.length2() > 0) {
            normal.normalize();
        }
        RaycastHit hit;
        // The fraction runs from 0 at the start to 1 at the end, so 0.25 on a 10 metre ray is a
        // distance of 2.5.
        hit.Point = ToGlm(_from.lerp(_to, fraction));
        hit.Normal = ToGlm(normal);
        hit.Distance = static_cast<float>((_to - _from).length() * fraction);
        hit.Collider = collider->Owner;
        hit.Rigidbody = collider->Body != nullptr && collider->Body->Alive ? collider->Body->Owner : nullptr;
        if (_all) {
            // A collider may be hit in several places; only its nearest hit is kept. The closest
            // fraction stays untouched here, as lowering it would cut off the colliders further
            // along.
            auto same = std::find_if(Hits.begin(), Hits.end(),
                                     [&](const RaycastHit& h) { return h.Collider == hit.Collider; });
            if (same == Hits.end()) {
                Hits.push_back(hit);
            } else if (hit.Distance < same->Distance) {
                *same = hit;
            }
            m_collisionObject = result.m_collisionObject;
            return m_closestHitFraction;
        }
        Hits.assign(1, hit);
        m_collisionObject = result.m_collisionObject;
        // Shortens the ray for the tests that follow, so later hits must be nearer to replace this
        // one.
        m_closestHitFraction = fraction;
        return fraction;
    }

    std::vector<RaycastHit> Hits;

private:
    const WorldImpl& _world;
    btVector3 _from, _to;
    std::uint32_t _mask;
    QueryTriggers _triggers;
    bool _all;
};

/// Collects the colliders a probe object overlaps.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject& probe, std::uint32_t mask, QueryTriggers triggers)
        : _probe(probe), _mask(mask), _triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return !IsSoft(proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet can also report points across a small gap; a positive distance means the shapes
        // do not overlap yet.
        if (point.getDistance() > 0) {
            return 0;
        }
        // The probe may arrive on either side, so both the object and the child index must come
        // from the opposite one.
        const bool aIsProbe = a->getCollisionObject() == &_probe;
        ColliderRecord* collider = WorldImpl::ColliderAt(
            aIsProbe ? b->getCollisionObject() : a->getCollisionObject(), aIsProbe ? indexB : indexA);
        // Several contact points can belong to one collider, which is listed once.
        if (collider != nullptr && Accepts(*collider, _mask, _triggers) &&
            std::find(Found.begin(), Found.end(), collider->Owner) == Found.end()) {
            Found.push_back(collider->Owner);
        }
        return 0;
    }

    std::vector<Collider*> Found;

private:
    const btCollisionObject& _probe;
    std::uint32_t _mask;
    QueryTriggers _triggers;
};

} // namespace

std::optional<RaycastHit> Queries::Raycast(const WorldImpl& world, glm::vec3 origin, glm::vec3 direction,
                                           float maxDistance, std::uint32_t mask, QueryTriggers triggers) {
    // A near-zero direction cannot be normalized, and a ray without length has nothing to hit.
    if (glm::length(direction) < 1e-9f || maxDistance <= 0.0f) {
        return std::nullopt;
    }
    const btVector3 from = ToBt(origin);
    const btVector3 to = from + ToBt(glm::normalize(direction)) * std::min(maxDistance, MAX_RAY);
    RayCollector collector(world, from, to, mask, triggers, false);
    world.Bullet().rayTest(from, to, collector);
    if (collector.Hits.empty()) {
        return std::nullopt;
    }
    return collector.Hits.front();
}

std::vector<RaycastHit> Queries::RaycastAll(const WorldImpl& world, glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, std::uint32_t mask, QueryTriggers triggers) {
    if (glm::length(direction) < 1e-9f || maxDistance <= 0.0f) {
        return {};
    }
    const btVector3 from = ToBt(origin);
    const btVector3 to = from + ToBt(glm::normalize(direction)) * std::min(maxDistance, MAX_RAY);
    RayCollector collector(world, from, to, mask, triggers, true);
    world.Bullet().rayTest(from, to, collector);
    // Equal distances fall back to the collider id, so hits at 2.0 with ids 7 and 4 come back as
    // 4, then 7.
    std::sort(collector.Hits.begin(), collector.Hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.Distance != b.Distance ? a.Distance < b.Distance : a.Collider->Id() < b.Collider->Id();
    });
    return collector.Hits;
}

std::vector<Collider*> Queries::OverlapSphere(const WorldImpl& world, glm::vec3 centre, float radius,
                                              std::uint32_t mask, QueryTriggers triggers) {
    // The floor gives a zero or negative radius a tiny sphere, turning the query into nearly a
    // point test. The shape is declared before the probe that points to it and so outlives it.
    btSphereShape shape(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCollector collector(probe, mask, triggers);
    // Bullet's contactTest is not const, hence the cast; the probe is never added to the world.
    const_cast<btSoftRigidDynamicsWorld&>(world.Bullet()).contactTest(&probe, collector);
    std::sort(collector.Found.begin(), collector.Found.end(),
              [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
    return collector.Found;
}

btVector3 Queries::ClosestPoint(const WorldImpl& world, const ColliderRecord& collider,
                                const btVector3& point) {
    // With no shape to measure against, the point comes back unchanged, which Contains reads as
    // inside.
    if (!collider.Shape) {
        return point;
    }
    const btTransform frame = world.ShapeWorld(collider);
    // The search runs in the collider's own frame, so the point goes in through the inverse pose
    // and the result returns through the pose.
    const btVector3 local = frame.inverse() * point;
    const btVector3 closest = ClosestPointLocal(*collider.Shape, collider.Desc, collider.Scale, local);
    // Inside: hand back the very point rather than a round trip through the collider's frame.
    return (closest - local).length2() < 1e-12 ? point : frame * closest;
}

// Exact comparison works because ClosestPoint returns the same point when it lies inside or within
// about 1e-6 of the surface.
bool Queries::Contains(const WorldImpl& world, const ColliderRecord& collider, const btVector3& point) {
    return ClosestPoint(world, collider, point) == point;
}

} // namespace Platform::detail
