/*
 * Owns the Bullet world and carries state between it and the components. Registering creates a
 * record that the world owns and the component points back to; unregistering cuts the record's
 * ties and parks it on a dead list. A step first syncs colliders, then bodies, then frees what was
 * parked and builds joints and soft bodies, because the later stages depend on the earlier ones.
 * After the simulation, results are handed back and contacts are collected and dispatched.
 * Canonicalise can put the world's contents back into the order of the records.
 */
#include "platform/physics/detail/WorldImpl.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rope.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/SoftBodies.h"

#include <algorithm>

namespace Platform::detail {

namespace {

/// Velocities below these for two seconds put a body to sleep (m/s, rad/s).
constexpr btScalar SLEEP_LINEAR = 0.1;
constexpr btScalar SLEEP_ANGULAR = 0.1;

/// Averages the two surfaces' materials; Bullet would multiply them.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
    // The index picks the child when the object is a compound, so each part of a body brings its
    // own material.
    const ColliderRecord* first = WorldImpl::ColliderAt(a->getCollisionObject(), indexA);
    const ColliderRecord* second = WorldImpl::ColliderAt(b->getCollisionObject(), indexB);
    if (first != nullptr && second != nullptr) {
        // Frictions of 0.2 and 0.8 give 0.5 here, where a product would give 0.16. If either
        // collider is unknown, Bullet's own values stay in place.
        point.m_combinedFriction = 0.5 * (first->Material.Friction + second->Material.Friction);
        point.m_combinedRestitution = 0.5 * (first->Material.Bounciness + second->Material.Bounciness);
    }
    return true;
}

} // namespace

// The parts are created in order of dependence: the dispatcher needs the configuration, and the
// world needs all four. Bullet keeps plain pointers to them, so they must outlive the world.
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
    // Boxes of sleeping and static objects are no longer refreshed on every step. Code that moves
    // one must call updateSingleAabb itself, as SyncCollider does.
    _world->setForceUpdateAllAabbs(false);
    _softInfo.m_broadphase = _broadphase.get();
    _softInfo.m_dispatcher = _dispatcher.get();
    _softInfo.m_gravity = _gravity;
    _softInfo.air_density = 1.2;
    _softInfo.m_sparsesdf.Initialize();
    // Every layer may touch every other until IgnoreLayers clears a bit.
    _layerMask.fill(~0u);
    // This is a global of Bullet, shared by all worlds in the process. It is called for contacts
    // where at least one object carries CF_CUSTOM_MATERIAL_CALLBACK.
    gContactAddedCallback = &CombineMaterials;
}

// Joints go first, as their constraints refer to bodies. Clearing the _record pointers matters
// because components can outlive the world: a later Unregister then finds null and returns.
WorldImpl::~WorldImpl() {
    for (auto& joint : _joints) {
        BreakJoint(*joint);
        joint->Owner->_record = nullptr;
    }
    for (auto& soft : _softs) {
        if (soft->Built) {
            _world->removeSoftBody(soft->Body.get());
        }
        // The owner is held as a more general type, so it has to be cast to reach the _record
        // field of the concrete component.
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
    // Nothing enters Bullet yet. The next SyncIn finds no shape and no link, and SyncCollider then
    // builds and links the collider.
    auto record = std::make_unique<ColliderRecord>();
    record->Owner = &collider;
    record->Id = collider.Id();
    record->Material = collider.Material;
    // The record lives on the heap, so this pointer stays valid when the vector grows and moves
    // its elements.
    collider._record = record.get();
    _colliders.push_back(std::move(record));
}

// Unlinks while the record is still intact, lets the contacts forget it and then parks it.
// Clearing _record first makes a repeated call harmless.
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

// Ownership moves to the dead list, so pointers to the record and its shape hold until SyncIn
// clears that list. Until then PairAllowed rejects the record because Alive is false.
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
    // The non-zero mass makes Bullet create a dynamic body. There is no motion state, so poses are
    // copied in and out explicitly.
    btRigidBody::btRigidBodyConstructionInfo info(1.0, nullptr, body.Compound.get(),
                                                  btVector3(0.1, 0.1, 0.1));
    body.Body = std::make_unique<btRigidBody>(info);
    body.Body->setUserPointer(static_cast<Handle*>(&body));
    // Without this flag, adding the body to the world would overwrite its own gravity, including
    // the zero used when UseGravity is off.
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
    // Colliders beneath this body may now have a new owner although their own transforms have not
    // changed, so they must search again.
    _hierarchyDirty = true;
}

// Cuts what refers to the body, in order: joints, soft body anchors, triggers, then solid
// colliders. Only then does the body leave the world and go to the dead list. The colliders
// survive and look for another owner on the next sync.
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
    // Iterates over a copy, because Unlink erases from Triggers.
    for (ColliderRecord* collider : std::vector<ColliderRecord*>(record->Triggers)) {
        Unlink(*collider);
    }
    for (ColliderRecord* collider : record->Solids) {
        // No full Unlink is needed, since the whole compound goes away with the body. With Linked
        // false, SyncCollider links the collider afresh.
        collider->Linked = false;
    }
    for (auto& collider : _colliders) {
        if (collider->Body == record) {
            collider->Body = nullptr;
            collider->OwnerDirty = true;
        }
    }
    record->Solids.clear();
    // Keeps the count of bodies with more than one child in step; a body with a single child or
    // none was not counted.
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
    // Only the record is made here. SyncIn builds joints after the bodies have been synced.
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
    // The constraint goes at once, while the record itself stays allocated until the next SyncIn.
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

// Serves ropes and cloths alike. The reference is the component's own pointer, so it is copied
// before being cleared, and a second call returns early.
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

// Anchors hold plain pointers to rigid bodies, which would dangle once the body is freed.
void WorldImpl::ReleaseAnchors(BodyRecord& body) {
    for (auto& soft : _softs) {
        if (soft->Built) {
            auto& anchors = soft->Body->m_anchors;
            // Going backwards keeps swap and pop correct: the element swapped into the gap comes
            // from the end and has already been checked.
            for (int i = anchors.size() - 1; i >= 0; --i) {
                if (anchors[i].m_body == body.Body.get()) {
                    anchors.swap(i, anchors.size() - 1);
                    anchors.pop_back();
                }
            }
        }
    }
}

// The world, the soft bodies and the rigid bodies each keep their own value. Rigid bodies ignore
// the world's gravity, so they are set one by one, and woken because a sleeping body would not
// notice the change.
void WorldImpl::SetGravity(const btVector3& gravity) {
    _gravity = gravity;
    _world->setGravity(gravity);
    _softInfo.m_gravity = gravity;
    for (auto& body : _bodies) {
        body->Body->setGravity(body->UseGravity ? gravity : btVector3(0, 0, 0));
        body->Body->activate(true);
    }
}

// ---- the step ----

void WorldImpl::Step(float dt) {
    // With no time to simulate, nothing is synced and no contacts are dispatched.
    if (dt <= 0.0f) {
        return;
    }
    SyncIn(dt);
    // Zero substeps tells Bullet to take a single step of exactly dt, without splitting or
    // interpolating it.
    _world->stepSimulation(dt, 0, dt);
    ++_steps;
    SyncOut();
    for (auto& soft : _softs) {
        SoftBodies::AfterStep(*this, *soft);
    }
    _contacts.Collect(*this);
    // Comes last, once poses and soft bodies are up to date and collecting has finished.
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
    // Colliders precede bodies because linking and unlinking change a body's solid list and mark
    // its shape dirty.
    for (size_t i = 0; i < _colliders.size(); ++i) {
        SyncCollider(*_colliders[i]);
    }
    for (auto& body : _bodies) {
        SyncBody(*body, dt);
    }
    // Retired shapes and dead records may still be referenced by compounds up to this point, so
    // they are freed only after the bodies have been synced.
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

void WorldImpl::BuildSofts() {
    for (auto& soft : _softs) {
        // A soft body that is still not built after this call is tried again on the next step.
        if (!soft->Built) {
            SoftBodies::Build(*this, *soft);
        }
    }
}

// ---- access from components ----

WorldImpl* FindWorld() {
    // Returns null when no world exists, so callers must check; this suits code that may run
    // without one.
    PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr ? &world->Impl() : nullptr;
}

WorldImpl& CurrentWorld() {
    return PhysicsWorld::Get().Impl();
}

} // namespace Platform::detail

namespace Platform::detail {

// Takes everything out of Bullet and adds it again in the order of the records: colliders, bodies,
// soft bodies, then unknown objects. The order inside Bullet then no longer depends on earlier
// relinks. Removing the objects also drops their pairs and cached contacts, so the next step
// starts without them.
void WorldImpl::Canonicalise() {
    struct Entry {
        btCollisionObject* Object;
        int Group;
        int Mask;
    };
    std::vector<btCollisionObject*> order;
    for (const auto& collider : _colliders) {
        // A broad phase handle shows that the object is currently in the world; others must not be
        // added by this pass.
        if (collider->Object != nullptr && collider->Object->getBroadphaseHandle() != nullptr) {
            order.push_back(collider->Object.get());
        }
    }
    for (const auto& body : _bodies) {
        if (body->InWorld && body->Body->getBroadphaseHandle() != nullptr) {
            order.push_back(body->Body.get());
        }
    }
    for (const auto& soft : _softs) {
        if (soft->Body != nullptr && soft->Body->getBroadphaseHandle() != nullptr) {
            order.push_back(soft->Body.get());
        }
    }
    // Anything the records do not know keeps its place after them.
    const std::unordered_set<btCollisionObject*> known(order.begin(), order.end());
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        if (!known.contains(objects[i])) {
            order.push_back(objects[i]);
        }
    }
    std::vector<Entry> entries;
    entries.reserve(order.size());
    for (btCollisionObject* object : order) {
        const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        // Group and mask live in the proxy, which removal destroys, so they are saved beforehand.
        entries.push_back({object, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask});
    }
    std::vector<std::pair<btTypedConstraint*, bool>> constraints;
    for (const auto& joint : _joints) {
        if (joint->Constraint != nullptr) {
            // The flag has the sense addConstraint expects: true turns off collisions between the
            // joined bodies, the reverse of EnableCollision.
            constraints.emplace_back(joint->Constraint.get(),
                                     joint->Owner != nullptr && !joint->Owner->EnableCollision);
        }
    }
    // Constraints leave before the bodies they join and return after them.
    for (auto& [constraint, unused] : constraints) {
        _world->removeConstraint(constraint);
    }
    for (const Entry& entry : entries) {
        // Each kind must go through its matching call, because Bullet keeps separate lists for
        // soft and rigid bodies beside the common one.
        if (auto* soft = btSoftBody::upcast(entry.Object)) {
            _world->removeSoftBody(soft);
        } else if (auto* body = btRigidBody::upcast(entry.Object)) {
            _world->removeRigidBody(body);
        } else {
            _world->removeCollisionObject(entry.Object);
        }
    }
    // The pool can be reset only while it is empty; proxies added afterwards then start from a
    // fresh broad phase.
    if (_world->getNumConstraints() == 0 && _world->getCollisionObjectArray().size() == 0) {
        _broadphase->resetPool(_dispatcher.get());
    }
    // Also clears the solver's random seed, which would otherwise carry over from earlier steps.
    _solver->reset();
    for (const Entry& entry : entries) {
        if (auto* soft = btSoftBody::upcast(entry.Object)) {
            _world->addSoftBody(soft, entry.Group, entry.Mask);
        } else if (auto* body = btRigidBody::upcast(entry.Object)) {
            _world->addRigidBody(body, entry.Group, entry.Mask);
        } else {
            _world->addCollisionObject(entry.Object, entry.Group, entry.Mask);
        }
    }
    for (auto& [constraint, noCollision] : constraints) {
        _world->addConstraint(constraint, noCollision);
    }
}

} // namespace Platform::detail
