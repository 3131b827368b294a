// Which colliders may touch: kinds of movers, the layer matrix and ignored pairs.

#include "platform/physics/detail/WorldImpl.h"

#include "platform/physics/Collider.h"
#include "platform/physics/detail/SoftBodies.h"

#include <algorithm>

namespace Platform::detail {

namespace {

// Gives null for an object without a user pointer. Callers must check Kind before casting the
// handle further.
Handle* HandleOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<Handle*>(object->getUserPointer()) : nullptr;
}

} // namespace

// Lets Bullet generate the contacts first, then strips the points whose two colliders may not
// touch, before the solver gets to see them.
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
            // Runs backwards because removal moves the last point into the gap. With four points,
            // removing index 1 puts point 3 there, and that one has already been judged.
            for (int k = manifold->getNumContacts() - 1; k >= 0; --k) {
                const btManifoldPoint& point = manifold->getContactPoint(k);
                const ColliderRecord* a = WorldImpl::ColliderAt(body0, point.m_index0);
                const ColliderRecord* b = WorldImpl::ColliderAt(body1, point.m_index1);
                // A point whose collider cannot be found on either side is kept.
                if (a != nullptr && b != nullptr && !_world.PairAllowed(*a, *b)) {
                    manifold->removeContactPoint(k);
                }
            }
        }
    }
}

// Bullet asks this when two boxes begin to overlap and keeps the pair if accepted. A later rule
// change therefore has no effect on existing pairs until Relink adds the object again.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return _world.ObjectsMayMeet(static_cast<const btCollisionObject*>(a->m_clientObject),
                                 static_cast<const btCollisionObject*>(b->m_clientObject));
}

// Slots emptied by Unlink still count, so a compound is judged per child until its child list
// changes.
bool WorldImpl::MultiChild(const btCollisionObject* object) const {
    Handle* handle = HandleOf(object);
    return handle != nullptr && handle->Kind == HandleKind::Body &&
           static_cast<BodyRecord*>(handle)->Children.size() > 1;
}

bool WorldImpl::PairIgnored(std::uint32_t a, std::uint32_t b) const {
    if (_ignoredPairs.empty()) {
        return false;
    }
    // The smaller id goes into the upper half, so the order of arguments does not matter: ids 7
    // and 3 give (3 << 32) | 7 either way. IgnorePair must build its key the same way.
    const std::uint64_t key = a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
    return _ignoredPairs.contains(key);
}

// The full rule for two colliders. Both must be alive, at least one must belong to a body, and
// they may not share one. If either is a trigger, the need for a dynamic body falls away, so a
// kinematic body can still set off a static trigger.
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

// Judges whole Bullet objects. What depends on the body alone is settled here even for compounds,
// since their children share one body; layers and ignored pairs wait for the contacts when several
// children are involved.
bool WorldImpl::ObjectsMayMeet(const btCollisionObject* a, const btCollisionObject* b) const {
    Handle* first = HandleOf(a);
    Handle* second = HandleOf(b);
    if (first == nullptr || second == nullptr) {
        return true;
    }
    // Must come before the lambdas below, which treat a handle that is not a Body as a
    // ColliderRecord.
    if (first->Kind == HandleKind::Soft || second->Kind == HandleKind::Soft) {
        return SoftBodies::MayMeet(*this, *first, *second);
    }
    // A trigger riding on a body answers with that body, so it does not pair with its own carrier.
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
    // With a single collider on both sides, the full rule can be applied at once and no contacts
    // need to be generated for a forbidden pair.
    return ca == nullptr || cb == nullptr || PairAllowed(*ca, *cb);
}

// A set bit means the two layers may touch. Both rows are changed to keep the table symmetric:
// ignoring 2 and 5 clears bit 5 in row 2 and bit 2 in row 5. The mask wraps layer numbers into 0
// to 31, so 33 acts as 1.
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
            // An object that is not linked needs nothing now, as the filter is asked when it is
            // added.
            if (collider->Object && collider->Linked) {
                Relink(*collider->Object);
            } else if (collider->Body != nullptr) {
                collider->Body->ShapeDirty = true;
            }
        }
    }
}

// The pair is stored by id, so it can be set before either collider has a record. Linked colliders
// are then added again so the broad phase drops or finds the pair; a solid one takes its whole
// body along.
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

} // namespace Platform::detail
