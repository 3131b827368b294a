// Colliders: their shapes, which body they belong to and how they are linked into Bullet.

#include "platform/physics/detail/WorldImpl.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cassert>

namespace Platform::detail {

namespace {

/// Wakes sleeping bodies whose bounds meet an object that just moved or appeared.
struct WakeCallback final : btBroadphaseAabbCallback {
    // A btRigidBody upcast gives null for triggers, soft bodies and other plain collision objects,
    // so those are passed over along with static and kinematic bodies.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* body = btRigidBody::upcast(object); body != nullptr && !body->isStaticOrKinematicObject()) {
            body->activate(true);
        }
        return true;
    }
};

} // namespace

// Takes one of two routes. A solid collider has no Bullet object of its own: it joins its body's
// list and marks the body's shape dirty. A trigger or a collider without a body gets its own
// btCollisionObject and enters the world at once.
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
    // The pointer passes through void*, so it must be stored as Handle*, the exact type HandleOf
    // casts it back to.
    object.setUserPointer(static_cast<Handle*>(&collider));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.Trigger) {
        // Overlaps still produce contact points, but the solver does not push the objects apart.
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
        // A sleeping static object does not count as active, so Bullet skips its pairs with bodies
        // that are asleep too.
        object.forceActivationState(ISLAND_SLEEPING);
        // Without a body, LocalPose holds the world pose, as SyncCollider computes it.
        object.setWorldTransform(collider.LocalPose);
    }
    object.setCollisionFlags(flags);
    // Shape and transform must be set by now, because Bullet takes the broad phase box from them
    // while adding the object.
    _world->addCollisionObject(&object);
    collider.Linked = true;
    if (collider.Body == nullptr) {
        WakeAround(object);
    }
}

// Undoes Link and does nothing on a second call, which SyncCollider relies on when it both
// rebuilds and relinks. The route is chosen by Object rather than Trigger, so it still tears down
// the right form after the trigger flag has changed. Body must still be the old owner here.
void WorldImpl::Unlink(ColliderRecord& collider) {
    if (!collider.Linked) {
        return;
    }
    collider.Linked = false;
    if (collider.Object) {
        if (collider.Body == nullptr) {
            // Must run before the removal, while the object still has its bounds; a sleeping body
            // resting on this collider would otherwise stay asleep in mid-air.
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
        // The slot is emptied rather than erased, so the other children keep their indices and
        // MultiChild sees the same count.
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

// Tests the bounding box, not the exact shape, so bodies that are merely close can be woken as
// well.
void WorldImpl::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeCallback wake;
    _broadphase->aabbTest(lo, hi, wake);
}

// A collider's own object comes first, since its transform is the one Bullet uses. A solid
// collider has none and is placed through its body.
btTransform WorldImpl::ShapeWorld(const ColliderRecord& collider) const {
    if (collider.Object) {
        return collider.Object->getWorldTransform();
    }
    if (collider.Body != nullptr) {
        return collider.Body->Body->getWorldTransform() * collider.LocalPose;
    }
    return collider.LocalPose;
}

// Walks from the collider's own transform up to the root, and the nearest registered body wins. A
// Rigidbody without a record is passed over and the search goes on above it. Null means the
// collider stands alone as static.
BodyRecord* WorldImpl::FindOwnerBody(const Collider& collider) const {
    for (const Transform* at = &collider.GetTransform(); at != nullptr; at = at->Parent()) {
        if (auto* body = at->GetGameObject().GetComponent<Rigidbody>();
            body != nullptr && body->_record != nullptr) {
            return body->_record;
        }
    }
    return nullptr;
}

// Compares the component with its record and does the least work that covers the difference:
// rebuild the shape, relink, move, or just refilter. A new record has no shape and no link, so its
// first pass does the full job.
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
        // The points were just copied, so the record keeps no pointer into the component's own
        // data.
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
        // The new owner stays in a local variable until Unlink has run against the old one.
        relink = relink || owner != record.Body;
        // Mirroring is dropped: a scale of (-2, 1, 1) becomes (2, 1, 1), so a flipped sign alone
        // causes no rebuild.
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
            // The old shape is parked, not destroyed, because a compound may still point at it.
            // SyncIn empties this list after the bodies have been synced.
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
            // Pose relative to the body. With no rotation, a body at (10, 0, 0) and a shape at
            // (10, 2, 0) give (0, 2, 0); moving both together leaves that unchanged, so the test
            // below finds nothing to do.
            local = Pose(bodyTransform.Position(), bodyTransform.Rotation()).inverse() * world;
        }
        if (!relink && !SamePose(local, record.LocalPose)) {
            if (record.Solid()) {
                record.Body->ShapeDirty = true;
            } else if (record.Object && record.Body == nullptr) {
                // Woken on both sides of the move: first the bodies that may lose their support,
                // then those the collider now meets.
                WakeAround(*record.Object);
                record.Object->setWorldTransform(local);
                // The world refreshes boxes of active objects only, and this one sleeps, so its
                // box is updated by hand.
                _world->updateSingleAabb(record.Object.get());
                WakeAround(*record.Object);
            }
        }
        // Link reads LocalPose, so it has to be stored first.
        record.LocalPose = local;
    }
    // Linking puts the collider through the filter with its new layer anyway, so a layer change
    // needs separate handling only when nothing was relinked.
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

} // namespace Platform::detail
