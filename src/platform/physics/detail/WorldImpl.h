#pragma once

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/Records.h"

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <array>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Platform {
class Cloth;
class Rope;
} // namespace Platform

namespace Platform::detail {

class WorldImpl;

/// Drops contacts between colliders that may not touch, after the narrow phase and before the solver.
class FilteringDispatcher final : public btCollisionDispatcher {
public:
    FilteringDispatcher(btCollisionConfiguration* config, WorldImpl& world)
        : btCollisionDispatcher(config), _world(world) {}
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    WorldImpl& _world;
};

/// Broad-phase pair filter: the layer matrix, ignored pairs and which kinds of movers meet.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(WorldImpl& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    WorldImpl& _world;
};

/// Everything behind PhysicsWorld: the Bullet world, the records of the components in it,
/// the transform sync and the contact callbacks.
class WorldImpl {
public:
    explicit WorldImpl(const PhysicsSettings& settings);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    void Step(float dt);
    /// Re-adds everything in registration order on a fresh broadphase. Removals reorder Bullet's
    /// arrays and its broadphase keeps counting ids, so without this a level would step
    /// differently depending on the levels played before it.
    void Canonicalise();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void Register(Rope& rope);
    void Register(Cloth& cloth);
    void UnregisterSoft(Component& owner, SoftRecord*& record);

    /// Writes the body's physics pose to its transform and remembers the versions it caused.
    void WriteBack(BodyRecord& body);
    void Teleport(BodyRecord& body, const btTransform& pose);

    /// The collider behind a Bullet object and, for a compound, one of its children.
    [[nodiscard]] static ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex);
    /// Whether two colliders may touch at all: kinds of movers, layers, ignored pairs.
    [[nodiscard]] bool PairAllowed(const ColliderRecord& a, const ColliderRecord& b) const;
    [[nodiscard]] bool ObjectsMayMeet(const btCollisionObject* a, const btCollisionObject* b) const;
    [[nodiscard]] bool MultiChild(const btCollisionObject* object) const;
    /// Whether any body is made of more than one collider.
    [[nodiscard]] bool HasCompounds() const { return _compoundBodies > 0; }
    /// World frame of a collider's shape.
    [[nodiscard]] btTransform ShapeWorld(const ColliderRecord& collider) const;

    void SetGravity(const btVector3& gravity);
    [[nodiscard]] btVector3 Gravity() const { return _gravity; }
    void IgnoreLayers(int a, int b, bool ignore);
    [[nodiscard]] bool LayersIgnored(int a, int b) const {
        return (_layerMask[a & 31] & (1u << (b & 31))) == 0;
    }
    void IgnorePair(Collider& a, Collider& b, bool ignore);
    [[nodiscard]] bool PairIgnored(std::uint32_t a, std::uint32_t b) const;

    [[nodiscard]] btSoftRigidDynamicsWorld& Bullet() { return *_world; }
    [[nodiscard]] const btSoftRigidDynamicsWorld& Bullet() const { return *_world; }
    [[nodiscard]] btSoftBodyWorldInfo& SoftInfo() { return _softInfo; }
    [[nodiscard]] std::int64_t StepCount() const { return _steps; }
    [[nodiscard]] const std::vector<std::unique_ptr<SoftRecord>>& Softs() const { return _softs; }
    /// Takes a rope's anchors off a body leaving the world.
    void ReleaseAnchors(BodyRecord& body);
    [[nodiscard]] float LastStep() const { return _lastDt; }

private:
    void SyncIn(float dt);
    void SyncOut();
    void SyncCollider(ColliderRecord& collider);
    void SyncBody(BodyRecord& body, float dt);
    void ApplySettings(BodyRecord& body, float dt);
    void ApplyPending(BodyRecord& body, float dt);
    void RebuildShape(BodyRecord& body);
    void UpdateMassProperties(BodyRecord& body);
    void PlaceTriggers(BodyRecord& body);
    void Link(ColliderRecord& collider);
    void Unlink(ColliderRecord& collider);
    void Relink(btCollisionObject& object);
    void AddBody(BodyRecord& body);
    void RemoveBody(BodyRecord& body);
    void WakeAround(const btCollisionObject& object);
    void BuildJoints(float dt);
    void BreakJoint(JointRecord& joint);
    void ApplySprings();
    void BuildSofts();
    BodyRecord* FindOwnerBody(const Collider& collider) const;
    void Bury(std::vector<std::unique_ptr<ColliderRecord>>& from, ColliderRecord* record);

    std::unique_ptr<btSoftBodyRigidBodyCollisionConfiguration> _config;
    std::unique_ptr<FilteringDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btSoftRigidDynamicsWorld> _world;
    std::unique_ptr<PairFilter> _filter;
    btSoftBodyWorldInfo _softInfo;
    btVector3 _gravity;

    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<std::unique_ptr<JointRecord>> _joints;
    std::vector<std::unique_ptr<SoftRecord>> _softs;
    std::vector<std::unique_ptr<ColliderRecord>> _deadColliders;
    std::vector<std::unique_ptr<BodyRecord>> _deadBodies;
    std::vector<std::unique_ptr<JointRecord>> _deadJoints;
    std::vector<std::unique_ptr<SoftRecord>> _deadSofts;
    std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;
    std::vector<std::unique_ptr<btCompoundShape>> _retiredCompounds;

    std::array<std::uint32_t, 32> _layerMask{};
    std::unordered_set<std::uint64_t> _ignoredPairs;
    ContactTracker _contacts;
    bool _hierarchyDirty = false;
    int _compoundBodies = 0;
    std::int64_t _steps = 0;
    float _lastDt = 0.02f;
};

// Inline: the contact pass calls it twice for every manifold of every step.
inline ColliderRecord* WorldImpl::ColliderAt(const btCollisionObject* object, int childIndex) {
    auto* handle = object != nullptr ? static_cast<Handle*>(object->getUserPointer()) : nullptr;
    if (handle == nullptr || handle->Kind == HandleKind::Soft) {
        return nullptr;
    }
    if (handle->Kind == HandleKind::Collider) {
        return static_cast<ColliderRecord*>(handle);
    }
    const auto& children = static_cast<BodyRecord*>(handle)->Children;
    if (children.empty()) {
        return nullptr;
    }
    const size_t index = children.size() == 1 || childIndex < 0 ? 0 : static_cast<size_t>(childIndex);
    return index < children.size() ? children[index] : nullptr;
}

/// The world of the current engine (created when missing).
WorldImpl& CurrentWorld();
/// The world of the current engine, or null (no engine, or no world yet).
WorldImpl* FindWorld();

} // namespace Platform::detail
