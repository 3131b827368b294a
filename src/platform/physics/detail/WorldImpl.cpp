#include "platform/physics/detail/WorldImpl.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rope.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/JointBuilder.h"
#include "platform/physics/detail/ShapeBuilder.h"
#include "platform/physics/detail/SoftBodies.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Platform::detail {

namespace {

/// Velocities below these for two seconds put a body to sleep (m/s, rad/s).
constexpr btScalar SLEEP_LINEAR = 0.1;
constexpr btScalar SLEEP_ANGULAR = 0.1;

Handle* HandleOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<Handle*>(object->getUserPointer()) : nullptr;
}

/// Bullet damps by (1 - d)^dt; the game's drag divides by (1 + drag·dt) each step.
btScalar DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) {
        return 0.0;
    }
    const double factor = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return std::clamp(1.0 - std::pow(factor, 1.0 / dt), 0.0, 1.0);
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12 &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0) < 1e-10;
}

bool IsIdentity(const btTransform& pose) {
    return SamePose(pose, btTransform::getIdentity());
}

/// Averages the two surfaces' materials; Bullet would multiply them.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
    const ColliderRecord* first = WorldImpl::ColliderAt(a->getCollisionObject(), indexA);
    const ColliderRecord* second = WorldImpl::ColliderAt(b->getCollisionObject(), indexB);
    if (first != nullptr && second != nullptr) {
        point.m_combinedFriction = 0.5 * (first->Material.Friction + second->Material.Friction);
        point.m_combinedRestitution = 0.5 * (first->Material.Bounciness + second->Material.Bounciness);
    }
    return true;
}

btVector3 FreezeFactor(RigidbodyConstraints constraints, int firstBit) {
    btVector3 factor(1, 1, 1);
    for (int axis = 0; axis < 3; ++axis) {
        if ((static_cast<std::uint32_t>(constraints) & (1u << (firstBit + axis))) != 0) {
            factor[axis] = 0;
        }
    }
    return factor;
}

/// Wakes sleeping bodies whose bounds meet an object that just moved or appeared.
struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(object); body != nullptr && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
        return true;
    }
};

} // namespace

void FilteringDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs,
                                                    const btDispatcherInfo& info, btDispatcher* dispatcher) {
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    // Layers and ignored pairs apply per collider, and a compound body holds several colliders;
    // pairs of single colliders were already judged by the broad phase.
    if (!_world.HasCompounds()) {
        return;
    }
    for (int i = 0; i < getNumManifolds(); ++i) {
        btPersistentManifold* manifold = getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) {
            continue;
        }
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        if (_world.MultiChild(body0) || _world.MultiChild(body1)) {
            for (int k = manifold->getNumContacts() - 1; k >= 0; --k) {
                const btManifoldPoint& point = manifold->getContactPoint(k);
                const ColliderRecord* a = WorldImpl::ColliderAt(body0, point.m_index0);
                const ColliderRecord* b = WorldImpl::ColliderAt(body1, point.m_index1);
                if (a != nullptr && b != nullptr && !_world.PairAllowed(*a, *b)) {
                    manifold->removeContactPoint(k);
                }
            }
        }
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return _world.ObjectsMayMeet(static_cast<const btCollisionObject*>(a->m_clientObject),
                                 static_cast<const btCollisionObject*>(b->m_clientObject));
}

WorldImpl::WorldImpl(const PhysicsSettings& settings) : _gravity(ToBt(settings.Gravity)) {
    _config = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>();
    _dispatcher = std::make_unique<FilteringDispatcher>(_config.get(), *this);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btSoftRigidDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                        _config.get());
    _filter = std::make_unique<PairFilter>(*this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(_gravity);
    _world->getSolverInfo().m_numIterations = settings.SolverIterations;
    _world->setForceUpdateAllAabbs(false);
    _softInfo.m_broadphase = _broadphase.get();
    _softInfo.m_dispatcher = _dispatcher.get();
    _softInfo.m_gravity = _gravity;
    _softInfo.air_density = 1.2;
    _softInfo.m_sparsesdf.Initialize();
    _layerMask.fill(~0u);
    gContactAddedCallback = &CombineMaterials;
}

WorldImpl::~WorldImpl() {
    for (auto& joint : _joints) {
        BreakJoint(*joint);
        joint->Owner->_record = nullptr;
    }
    for (auto& soft : _softs) {
        if (soft->Built) {
            _world->removeSoftBody(soft->Body.get());
        }
        if (auto* rope = dynamic_cast<Rope*>(soft->Owner)) {
            rope->_record = nullptr;
        } else if (auto* cloth = dynamic_cast<Cloth*>(soft->Owner)) {
            cloth->_record = nullptr;
        }
    }
    for (auto& collider : _colliders) {
        if (collider->Object && collider->Linked) {
            _world->removeCollisionObject(collider->Object.get());
        }
        collider->Owner->_record = nullptr;
    }
    for (auto& body : _bodies) {
        if (body->InWorld) {
            _world->removeRigidBody(body->Body.get());
        }
        body->Owner->_record = nullptr;
    }
}

// ---- registration ----

void WorldImpl::Register(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->Owner = &collider;
    record->Id = collider.Id();
    record->Material = collider.Material;
    collider._record = record.get();
    _colliders.push_back(std::move(record));
}

void WorldImpl::Unregister(Collider& collider) {
    ColliderRecord* record = collider._record;
    if (record == nullptr) {
        return;
    }
    collider._record = nullptr;
    Unlink(*record);
    _contacts.Forget(*record);
    Bury(_colliders, record);
}

void WorldImpl::Bury(std::vector<std::unique_ptr<ColliderRecord>>& from, ColliderRecord* record) {
    record->Alive = false;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& held) { return held.get() == record; });
    if (it != from.end()) {
        _deadColliders.push_back(std::move(*it));
        from.erase(it);
    }
}

void WorldImpl::Register(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& body = *record;
    body.Owner = &rigidbody;
    body.Compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(1.0, nullptr, body.Compound.get(),
                                                  btVector3(0.1, 0.1, 0.1));
    body.Body = std::make_unique<btRigidBody>(info);
    body.Body->setUserPointer(static_cast<Handle*>(&body));
    body.Body->setFlags(body.Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.Body->setCollisionFlags(body.Body->getCollisionFlags() |
                                 btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    body.Body->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    body.Body->setGravity(_gravity);
    const Transform& transform = rigidbody.GetTransform();
    body.Body->setCenterOfMassTransform(Pose(transform.Position(), transform.Rotation()));
    body.Version = transform.Version();
    rigidbody._record = &body;
    ApplySettings(body, _lastDt);
    AddBody(body);
    _bodies.push_back(std::move(record));
    _hierarchyDirty = true;
}

void WorldImpl::Unregister(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody._record;
    if (record == nullptr) {
        return;
    }
    rigidbody._record = nullptr;
    for (auto& joint : _joints) {
        if (joint->A == record || joint->B == record) {
            BreakJoint(*joint);
        }
    }
    ReleaseAnchors(*record);
    for (ColliderRecord* collider : std::vector<ColliderRecord*>(record->Triggers)) {
        Unlink(*collider);
    }
    for (ColliderRecord* collider : record->Solids) {
        collider->Linked = false;
    }
    for (auto& collider : _colliders) {
        if (collider->Body == record) {
            collider->Body = nullptr;
            collider->OwnerDirty = true;
        }
    }
    record->Solids.clear();
    _compoundBodies -= record->Children.size() > 1 ? 1 : 0;
    RemoveBody(*record);
    record->Alive = false;
    auto it =
        std::find_if(_bodies.begin(), _bodies.end(), [&](const auto& held) { return held.get() == record; });
    _deadBodies.push_back(std::move(*it));
    _bodies.erase(it);
    _hierarchyDirty = true;
}

void WorldImpl::Register(Joint& joint) {
    auto record = std::make_unique<JointRecord>();
    record->Owner = &joint;
    joint._record = record.get();
    _joints.push_back(std::move(record));
}

void WorldImpl::Unregister(Joint& joint) {
    JointRecord* record = joint._record;
    if (record == nullptr) {
        return;
    }
    joint._record = nullptr;
    BreakJoint(*record);
    record->Alive = false;
    auto it =
        std::find_if(_joints.begin(), _joints.end(), [&](const auto& held) { return held.get() == record; });
    _deadJoints.push_back(std::move(*it));
    _joints.erase(it);
}

void WorldImpl::Register(Rope& rope) {
    auto record = std::make_unique<SoftRecord>();
    record->Owner = &rope;
    record->IsRope = true;
    rope._record = record.get();
    _softs.push_back(std::move(record));
}

void WorldImpl::Register(Cloth& cloth) {
    auto record = std::make_unique<SoftRecord>();
    record->Owner = &cloth;
    record->IsRope = false;
    cloth._record = record.get();
    _softs.push_back(std::move(record));
}

void WorldImpl::UnregisterSoft(Component&, SoftRecord*& record) {
    if (record == nullptr) {
        return;
    }
    SoftRecord* soft = record;
    record = nullptr;
    if (soft->Built) {
        _world->removeSoftBody(soft->Body.get());
        soft->Built = false;
    }
    soft->Alive = false;
    auto it =
        std::find_if(_softs.begin(), _softs.end(), [&](const auto& held) { return held.get() == soft; });
    _deadSofts.push_back(std::move(*it));
    _softs.erase(it);
}

void WorldImpl::ReleaseAnchors(BodyRecord& body) {
    for (auto& soft : _softs) {
        if (soft->Built) {
            auto& anchors = soft->Body->m_anchors;
            for (int i = anchors.size() - 1; i >= 0; --i) {
                if (anchors[i].m_body == body.Body.get()) {
                    anchors.swap(i, anchors.size() - 1);
                    anchors.pop_back();
                }
            }
        }
    }
}

// ---- linking colliders into Bullet ----

void WorldImpl::Link(ColliderRecord& collider) {
    assert(collider.Shape && "a collider is linked only once its shape exists");
    if (collider.Solid()) {
        collider.Body->Solids.push_back(&collider);
        collider.Body->ShapeDirty = true;
        collider.Linked = true;
        return;
    }
    collider.Object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.Object;
    object.setCollisionShape(collider.Shape.get());
    object.setUserPointer(static_cast<Handle*>(&collider));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.Trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (collider.Body != nullptr) {
        // A trigger riding on a body: moved by the layer after its body, never simulated.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object.forceActivationState(DISABLE_DEACTIVATION);
        object.setWorldTransform(collider.Body->Body->getWorldTransform() * collider.LocalPose);
        collider.Body->Triggers.push_back(&collider);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object.forceActivationState(ISLAND_SLEEPING);
        object.setWorldTransform(collider.LocalPose);
    }
    object.setCollisionFlags(flags);
    _world->addCollisionObject(&object);
    collider.Linked = true;
    if (collider.Body == nullptr) {
        WakeAround(object);
    }
}

void WorldImpl::Unlink(ColliderRecord& collider) {
    if (!collider.Linked) {
        return;
    }
    collider.Linked = false;
    if (collider.Object) {
        if (collider.Body == nullptr) {
            WakeAround(*collider.Object);
        }
        _world->removeCollisionObject(collider.Object.get());
        collider.Object.reset();
        if (collider.Body != nullptr) {
            std::erase(collider.Body->Triggers, &collider);
        }
        return;
    }
    if (collider.Body != nullptr) {
        std::erase(collider.Body->Solids, &collider);
        std::replace(collider.Body->Children.begin(), collider.Body->Children.end(), &collider,
                     static_cast<ColliderRecord*>(nullptr));
        collider.Body->ShapeDirty = true;
    }
}

void WorldImpl::Relink(btCollisionObject& object) {
    // Re-adding makes the broad phase ask the filter again about every pair of this object.
    if (auto* body = btRigidBody::upcast(&object)) {
        _world->removeRigidBody(body);
        _world->addRigidBody(body);
    } else {
        _world->removeCollisionObject(&object);
        _world->addCollisionObject(&object);
    }
}

void WorldImpl::AddBody(BodyRecord& body) {
    if (!body.InWorld) {
        _world->addRigidBody(body.Body.get());
        body.InWorld = true;
    }
}

void WorldImpl::RemoveBody(BodyRecord& body) {
    if (body.InWorld) {
        _world->removeRigidBody(body.Body.get());
        body.InWorld = false;
    }
}

void WorldImpl::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeCallback wake;
    _broadphase->aabbTest(lo, hi, wake);
}

// ---- rules ----

ColliderRecord* WorldImpl::ColliderAt(const btCollisionObject* object, int childIndex) {
    Handle* handle = HandleOf(object);
    if (handle == nullptr) {
        return nullptr;
    }
    if (handle->Kind == HandleKind::Collider) {
        return static_cast<ColliderRecord*>(handle);
    }
    if (handle->Kind == HandleKind::Body) {
        const auto& children = static_cast<BodyRecord*>(handle)->Children;
        if (children.empty()) {
            return nullptr;
        }
        const size_t index = children.size() == 1 || childIndex < 0 ? 0 : static_cast<size_t>(childIndex);
        return index < children.size() ? children[index] : nullptr;
    }
    return nullptr;
}

bool WorldImpl::MultiChild(const btCollisionObject* object) const {
    Handle* handle = HandleOf(object);
    return handle != nullptr && handle->Kind == HandleKind::Body &&
           static_cast<BodyRecord*>(handle)->Children.size() > 1;
}

bool WorldImpl::PairIgnored(std::uint32_t a, std::uint32_t b) const {
    if (_ignoredPairs.empty()) {
        return false;
    }
    const std::uint64_t key = a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
    return _ignoredPairs.contains(key);
}

bool WorldImpl::PairAllowed(const ColliderRecord& a, const ColliderRecord& b) const {
    if (!a.Alive || !b.Alive || (a.Body == nullptr && b.Body == nullptr) || a.Body == b.Body) {
        return false;
    }
    if (!a.Trigger && !b.Trigger) {
        // Only a dynamic body makes a contact; kinematic and static ones just pass each other.
        const bool dynamic =
            (a.Body != nullptr && a.Body->Dynamic()) || (b.Body != nullptr && b.Body->Dynamic());
        if (!dynamic) {
            return false;
        }
    }
    return !LayersIgnored(a.Layer, b.Layer) && !PairIgnored(a.Id, b.Id);
}

bool WorldImpl::ObjectsMayMeet(const btCollisionObject* a, const btCollisionObject* b) const {
    Handle* first = HandleOf(a);
    Handle* second = HandleOf(b);
    if (first == nullptr || second == nullptr) {
        return true;
    }
    if (first->Kind == HandleKind::Soft || second->Kind == HandleKind::Soft) {
        return SoftBodies::MayMeet(*this, *first, *second);
    }
    auto mover = [](Handle* handle) -> BodyRecord* {
        return handle->Kind == HandleKind::Body ? static_cast<BodyRecord*>(handle)
                                                : static_cast<ColliderRecord*>(handle)->Body;
    };
    auto trigger = [](Handle* handle) {
        return handle->Kind == HandleKind::Collider && static_cast<ColliderRecord*>(handle)->Trigger;
    };
    BodyRecord* moverA = mover(first);
    BodyRecord* moverB = mover(second);
    if ((moverA == nullptr && moverB == nullptr) || moverA == moverB) {
        return false;
    }
    if (!trigger(first) && !trigger(second)) {
        const bool dynamic =
            (moverA != nullptr && moverA->Dynamic()) || (moverB != nullptr && moverB->Dynamic());
        if (!dynamic) {
            return false;
        }
    }
    if (MultiChild(a) || MultiChild(b)) {
        return true; // decided per child once contacts exist
    }
    const ColliderRecord* ca = ColliderAt(a, -1);
    const ColliderRecord* cb = ColliderAt(b, -1);
    return ca == nullptr || cb == nullptr || PairAllowed(*ca, *cb);
}

btTransform WorldImpl::ShapeWorld(const ColliderRecord& collider) const {
    if (collider.Object) {
        return collider.Object->getWorldTransform();
    }
    if (collider.Body != nullptr) {
        return collider.Body->Body->getWorldTransform() * collider.LocalPose;
    }
    return collider.LocalPose;
}

void WorldImpl::SetGravity(const btVector3& gravity) {
    _gravity = gravity;
    _world->setGravity(gravity);
    _softInfo.m_gravity = gravity;
    for (auto& body : _bodies) {
        body->Body->setGravity(body->UseGravity ? gravity : btVector3(0, 0, 0));
        body->Body->activate(true);
    }
}

void WorldImpl::IgnoreLayers(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        _layerMask[a] &= ~(1u << b);
        _layerMask[b] &= ~(1u << a);
    } else {
        _layerMask[a] |= 1u << b;
        _layerMask[b] |= 1u << a;
    }
    for (auto& collider : _colliders) {
        if (collider->Layer == a || collider->Layer == b) {
            if (collider->Object && collider->Linked) {
                Relink(*collider->Object);
            } else if (collider->Body != nullptr) {
                collider->Body->ShapeDirty = true;
            }
        }
    }
}

void WorldImpl::IgnorePair(Collider& a, Collider& b, bool ignore) {
    const std::uint32_t x = std::min(a.Id(), b.Id());
    const std::uint32_t y = std::max(a.Id(), b.Id());
    const std::uint64_t key = (std::uint64_t(x) << 32) | y;
    if (ignore) {
        _ignoredPairs.insert(key);
    } else {
        _ignoredPairs.erase(key);
    }
    for (Collider* collider : {&a, &b}) {
        ColliderRecord* record = collider->_record;
        if (record == nullptr || !record->Linked) {
            continue;
        }
        if (record->Object) {
            Relink(*record->Object);
        } else if (record->Body != nullptr && record->Body->InWorld) {
            Relink(*record->Body->Body);
        }
    }
}

// ---- the step ----

void WorldImpl::Step(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    SyncIn(dt);
    _world->stepSimulation(dt, 0, dt);
    ++_steps;
    SyncOut();
    for (auto& soft : _softs) {
        SoftBodies::AfterStep(*this, *soft);
    }
    _contacts.Collect(*this);
    _contacts.Dispatch();
}

void WorldImpl::SyncIn(float dt) {
    _lastDt = dt;
    if (_hierarchyDirty) {
        _hierarchyDirty = false;
        for (auto& collider : _colliders) {
            collider->OwnerDirty = true;
        }
    }
    for (size_t i = 0; i < _colliders.size(); ++i) {
        SyncCollider(*_colliders[i]);
    }
    for (auto& body : _bodies) {
        SyncBody(*body, dt);
    }
    _retiredShapes.clear();
    _retiredCompounds.clear();
    _deadColliders.clear();
    _deadBodies.clear();
    _deadJoints.clear();
    _deadSofts.clear();
    BuildJoints(dt);
    ApplySprings();
    BuildSofts();
}

BodyRecord* WorldImpl::FindOwnerBody(const Collider& collider) const {
    for (const Transform* at = &collider.GetTransform(); at != nullptr; at = at->Parent()) {
        if (auto* body = at->GetGameObject().GetComponent<Rigidbody>();
            body != nullptr && body->_record != nullptr) {
            return body->_record;
        }
    }
    return nullptr;
}

void WorldImpl::SyncCollider(ColliderRecord& record) {
    Collider& collider = *record.Owner;
    const Transform& transform = collider.GetTransform();
    record.Material = collider.Material;
    bool rebuild = !record.Shape;
    bool relink = !record.Linked;
    bool placed = false;

    const ShapeDesc desc = collider.Describe();
    if (!(desc == record.Desc) || (desc.Points != nullptr && *desc.Points != record.Points)) {
        record.Desc = desc;
        record.Points = desc.Points != nullptr ? *desc.Points : std::vector<glm::vec3>{};
        record.Desc.Points = nullptr;
        rebuild = true;
        placed = true;
    }
    if (collider.IsTrigger != record.Trigger) {
        record.Trigger = collider.IsTrigger;
        relink = true;
    }
    const int layer = collider.GetGameObject().Layer();
    const bool layerChanged = layer != record.Layer;
    record.Layer = layer;

    BodyRecord* owner = record.Body;
    if (record.OwnerDirty || transform.Version() != record.Version) {
        owner = FindOwnerBody(collider);
        relink = relink || owner != record.Body;
        const glm::vec3 scale = glm::abs(transform.LossyScale());
        if (scale != record.Scale) {
            record.Scale = scale;
            rebuild = true;
        }
        record.Version = transform.Version();
        record.OwnerDirty = false;
        placed = true;
    }
    if (rebuild) {
        relink = true;
        Unlink(record);
        if (record.Shape) {
            _retiredShapes.push_back(std::move(record.Shape));
        }
        record.Shape = BuildShape(record.Desc, record.Points, record.Scale);
    }
    if (relink) {
        Unlink(record);
        record.Body = owner;
    }
    if (placed || relink) {
        const btTransform world =
            Pose(transform.Position(), transform.Rotation()) *
            btTransform(btQuaternion::getIdentity(), ToBt(ShapeOffset(record.Desc, record.Scale)));
        btTransform local = world;
        if (owner != nullptr) {
            const Transform& bodyTransform = owner->Owner->GetTransform();
            local = Pose(bodyTransform.Position(), bodyTransform.Rotation()).inverse() * world;
        }
        if (!relink && !SamePose(local, record.LocalPose)) {
            if (record.Solid()) {
                record.Body->ShapeDirty = true;
            } else if (record.Object && record.Body == nullptr) {
                WakeAround(*record.Object);
                record.Object->setWorldTransform(local);
                _world->updateSingleAabb(record.Object.get());
                WakeAround(*record.Object);
            }
        }
        record.LocalPose = local;
    }
    if (relink) {
        Link(record);
    } else if (layerChanged) {
        if (record.Object) {
            Relink(*record.Object);
        } else if (record.Body != nullptr) {
            record.Body->ShapeDirty = true;
        }
    }
}

void WorldImpl::SyncBody(BodyRecord& body, float dt) {
    const Transform& transform = body.Owner->GetTransform();
    ApplySettings(body, dt);
    if (body.ShapeDirty) {
        RebuildShape(body);
    }
    if (transform.Version() != body.Version) {
        const btTransform pose = Pose(transform.Position(), transform.Rotation());
        if (body.Kinematic) {
            // Bullet turns the move into a velocity, so the kinematic body pushes what it meets.
            body.Body->setWorldTransform(pose);
        } else {
            Teleport(body, pose);
        }
        body.Version = transform.Version();
    }
    ApplyPending(body, dt);
    body.PreStepVelocity = body.Body->getLinearVelocity();
    body.ActiveBefore = body.Body->isActive();
    PlaceTriggers(body);
}

void WorldImpl::ApplySettings(BodyRecord& body, float dt) {
    const Rigidbody& settings = *body.Owner;
    btRigidBody& rb = *body.Body;
    if (settings.IsKinematic != body.Kinematic) {
        const bool inWorld = body.InWorld;
        RemoveBody(body);
        body.Kinematic = settings.IsKinematic;
        int flags = rb.getCollisionFlags();
        if (body.Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
        }
        rb.setCollisionFlags(flags);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        UpdateMassProperties(body);
        if (inWorld) {
            AddBody(body);
        }
    }
    if (settings.Mass != body.Mass) {
        UpdateMassProperties(body);
    }
    if (settings.UseGravity != body.UseGravity) {
        body.UseGravity = settings.UseGravity;
        rb.setGravity(body.UseGravity ? _gravity : btVector3(0, 0, 0));
        rb.activate(true);
    }
    if (settings.Drag != body.Drag || settings.AngularDrag != body.AngularDrag || dt != body.DampingStep) {
        body.Drag = settings.Drag;
        body.AngularDrag = settings.AngularDrag;
        body.DampingStep = dt;
        rb.setDamping(DampingFor(body.Drag, dt), DampingFor(body.AngularDrag, dt));
    }
    if (settings.Constraints != body.Constraints) {
        body.Constraints = settings.Constraints;
        const btVector3 linear = FreezeFactor(body.Constraints, 1);
        const btVector3 angular = FreezeFactor(body.Constraints, 4);
        rb.setLinearFactor(linear);
        rb.setAngularFactor(angular);
        rb.setLinearVelocity(rb.getLinearVelocity() * linear);
        rb.setAngularVelocity(rb.getAngularVelocity() * angular);
        rb.activate(true);
    }
    if (settings.Detection != body.Detection) {
        body.Detection = settings.Detection;
        body.ShapeDirty = true; // the sweep radius follows the shape
    }
}

void WorldImpl::UpdateMassProperties(BodyRecord& body) {
    btRigidBody& rb = *body.Body;
    body.Mass = body.Owner->Mass;
    if (body.Kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        rb.updateInertiaTensor();
        return;
    }
    const btScalar mass = std::max<btScalar>(body.Mass, 1e-6);
    btVector3 inertia(0.1 * mass, 0.1 * mass, 0.1 * mass);
    if (!body.Children.empty()) {
        rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
}

void WorldImpl::RebuildShape(BodyRecord& body) {
    body.ShapeDirty = false;
    _compoundBodies -= body.Children.size() > 1 ? 1 : 0;
    const bool inWorld = body.InWorld;
    RemoveBody(body);
    std::sort(body.Solids.begin(), body.Solids.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->Id < b->Id; });
    body.Children = body.Solids;
    _compoundBodies += body.Children.size() > 1 ? 1 : 0;
    _retiredCompounds.push_back(std::move(body.Compound));
    body.Compound = std::make_unique<btCompoundShape>(body.Solids.size() > 8);
    if (body.Solids.size() == 1 && IsIdentity(body.Solids[0]->LocalPose)) {
        // One centred collider: use its shape directly, as a compound only costs time.
        body.Body->setCollisionShape(body.Solids[0]->Shape.get());
    } else {
        for (ColliderRecord* collider : body.Solids) {
            body.Compound->addChildShape(collider->LocalPose, collider->Shape.get());
        }
        body.Body->setCollisionShape(body.Compound.get());
    }
    UpdateMassProperties(body);
    if (body.Detection == CollisionDetection::Continuous && !body.Children.empty()) {
        btVector3 lo, hi;
        body.Body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
        body.Body->setCcdMotionThreshold(smallest * 0.25);
        body.Body->setCcdSweptSphereRadius(smallest * 0.2);
    } else {
        body.Body->setCcdMotionThreshold(0);
        body.Body->setCcdSweptSphereRadius(0);
    }
    if (inWorld) {
        AddBody(body);
    }
    body.Body->activate(true);
}

void WorldImpl::Teleport(BodyRecord& body, const btTransform& pose) {
    body.Body->setCenterOfMassTransform(pose);
    body.Body->setInterpolationWorldTransform(pose);
    body.Body->activate(true);
    if (body.InWorld) {
        _world->updateSingleAabb(body.Body.get());
    }
    PlaceTriggers(body);
}

void WorldImpl::ApplyPending(BodyRecord& body, float dt) {
    btRigidBody& rb = *body.Body;
    if (body.HasMovePosition || body.HasMoveRotation) {
        btTransform pose = rb.getWorldTransform();
        if (body.HasMovePosition) {
            pose.setOrigin(body.MovePosition);
        }
        if (body.HasMoveRotation) {
            pose.setRotation(body.MoveRotation);
        }
        if (body.Kinematic) {
            rb.setWorldTransform(pose);
            body.MovedByCall = true;
        } else {
            Teleport(body, pose);
            body.MovedByCall = true;
        }
        body.HasMovePosition = body.HasMoveRotation = false;
    }
    const btVector3 zero(0, 0, 0);
    if (!body.Kinematic) {
        const bool pushed = !body.Force.isZero() || !body.Torque.isZero() || !body.Impulse.isZero() ||
                            !body.AngularImpulse.isZero() || !body.DeltaV.isZero() || !body.DeltaW.isZero() ||
                            !body.Acceleration.isZero() || !body.AngularAcceleration.isZero();
        if (pushed) {
            rb.applyCentralForce(body.Force);
            rb.applyTorque(body.Torque);
            rb.applyCentralImpulse(body.Impulse);
            rb.applyTorqueImpulse(body.AngularImpulse);
            const btScalar step = dt;
            rb.setLinearVelocity(rb.getLinearVelocity() +
                                 (body.DeltaV + body.Acceleration * step) * rb.getLinearFactor());
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  (body.DeltaW + body.AngularAcceleration * step) * rb.getAngularFactor());
            rb.activate(true);
        }
    }
    body.Force = body.Torque = body.Impulse = body.AngularImpulse = zero;
    body.DeltaV = body.DeltaW = body.Acceleration = body.AngularAcceleration = zero;
}

void WorldImpl::PlaceTriggers(BodyRecord& body) {
    for (ColliderRecord* trigger : body.Triggers) {
        trigger->Object->setWorldTransform(body.Body->getWorldTransform() * trigger->LocalPose);
        _world->updateSingleAabb(trigger->Object.get());
    }
}

void WorldImpl::SyncOut() {
    for (auto& body : _bodies) {
        const bool moved = body->Kinematic
                               ? body->MovedByCall
                               : body->ActiveBefore || body->Body->isActive() || body->MovedByCall;
        if (moved) {
            WriteBack(*body);
        }
    }
}

void WorldImpl::WriteBack(BodyRecord& body) {
    body.MovedByCall = false;
    const btTransform& pose = body.Body->getWorldTransform();
    Transform& transform = body.Owner->GetTransform();
    transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    body.Version = transform.Version();
    for (ColliderRecord* collider : body.Solids) {
        collider->Version = collider->Owner->GetTransform().Version();
    }
    for (ColliderRecord* collider : body.Triggers) {
        collider->Version = collider->Owner->GetTransform().Version();
    }
    PlaceTriggers(body);
}

// ---- joints ----

void WorldImpl::BreakJoint(JointRecord& joint) {
    if (joint.Constraint) {
        _world->removeConstraint(joint.Constraint.get());
        joint.Constraint.reset();
    }
    joint.Built = false;
    joint.A = joint.B = nullptr;
}

void WorldImpl::BuildJoints(float dt) {
    for (auto& record : _joints) {
        JointRecord& joint = *record;
        Joint& component = *joint.Owner;
        Rigidbody* own = component.GetComponent<Rigidbody>();
        BodyRecord* a = own != nullptr ? own->_record : nullptr;
        Rigidbody* connected = component.ConnectedBody.Get();
        joint.HadConnectedBody = joint.HadConnectedBody || connected != nullptr;
        BodyRecord* b = connected != nullptr ? connected->_record : nullptr;
        const bool ready =
            a != nullptr && a != b && (connected != nullptr ? b != nullptr : !joint.HadConnectedBody);
        if (!ready) {
            if (joint.Built) {
                BreakJoint(joint);
            }
            continue;
        }
        const glm::vec3 scaleA = glm::abs(own->GetTransform().LossyScale());
        const glm::vec3 scaleB =
            connected != nullptr ? glm::abs(connected->GetTransform().LossyScale()) : glm::vec3(1);
        const std::uint64_t settings = JointSettingsHash(component);
        if (joint.Built && !joint.Dirty && joint.A == a && joint.B == b && joint.Settings == settings &&
            joint.ScaleA == scaleA && joint.ScaleB == scaleB) {
            continue;
        }
        BreakJoint(joint);
        joint.A = a;
        joint.B = b;
        joint.ScaleA = scaleA;
        joint.ScaleB = scaleB;
        joint.Constraint = BuildConstraint(component, joint, dt);
        if (joint.Constraint) {
            _world->addConstraint(joint.Constraint.get(), !component.EnableCollision);
        }
        joint.Settings = JointSettingsHash(component); // auto-configuration may have written ConnectedAnchor
        joint.Dirty = false;
        joint.Built = true;
        a->Body->activate(true);
        if (b != nullptr) {
            b->Body->activate(true);
        }
    }
}

void WorldImpl::ApplySprings() {
    for (auto& joint : _joints) {
        if (joint->Built && !joint->Constraint) {
            ApplySpringForce(*joint->Owner, *joint);
        }
    }
}

void WorldImpl::BuildSofts() {
    for (auto& soft : _softs) {
        if (!soft->Built) {
            SoftBodies::Build(*this, *soft);
        }
    }
}

// ---- access from components ----

WorldImpl* FindWorld() {
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? &world->Impl() : nullptr;
}

WorldImpl& CurrentWorld() {
    return PhysicsWorld::Get().Impl();
}

} // namespace Platform::detail
