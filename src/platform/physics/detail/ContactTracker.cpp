/*
 * Compares the touching collider pairs of this step with those of the step before and turns the
 * difference into enter, stay and exit callbacks. Collect filters Bullet's manifolds, sorts them
 * by pair key, merges them with the sorted previous pairs and queues events; Dispatch then sends
 * each event to side A and then to side B. Contact points are copied during Collect, so sending
 * does not read the manifolds. Events and pairs hold raw record pointers, so a record must stay
 * readable, even when no longer Alive, until the events naming it have been sent.
 */
#include "platform/physics/detail/ContactTracker.h"

#include "platform/engine/Component.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rope.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <type_traits>

namespace Platform::detail {

namespace {

/// Surfaces closer than this count as touching, metres.
constexpr btScalar CONTACT_OFFSET = 0.01;

bool Touching(const btPersistentManifold& manifold) {
    // Bullet keeps points whose surfaces have a small gap, with a positive distance, and reports
    // overlap as a negative one. A gap of 0.005 therefore counts as touching and one of 0.015 does
    // not.
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() < CONTACT_OFFSET) {
            return true;
        }
    }
    return false;
}

/// The physics components never take contact callbacks; anything else may.
bool MayListen(const Component& component) {
    return dynamic_cast<const Collider*>(&component) == nullptr &&
           dynamic_cast<const Rigidbody*>(&component) == nullptr &&
           dynamic_cast<const Joint*>(&component) == nullptr &&
           dynamic_cast<const Rope*>(&component) == nullptr &&
           dynamic_cast<const Cloth*>(&component) == nullptr;
}

// Rescans all components and stores what the cached check compares later: the count and the life
// cell of the last component. An empty list stores a null cell, which the caller avoids reading by
// testing for emptiness first.
bool Relearn(const std::vector<std::unique_ptr<Component>>& components, ListenerCache& cache) {
    cache.Known = true;
    cache.Components = components.size();
    cache.LastCell = components.empty() ? nullptr : components.back()->LifeCell();
    cache.MayListen = std::any_of(components.begin(), components.end(),
                                  [](const auto& component) { return MayListen(*component); });
    return cache.MayListen;
}

bool MayListen(const GameObject& object, ListenerCache& cache) {
    const auto& components = object.Components();
    // Components are only ever appended, so the count and the life of the last one tell
    // whether the list changed; a new component at a dead one's address has a new cell.
    const bool same =
        cache.Known && components.size() == cache.Components &&
        (components.empty() || (*cache.LastCell != nullptr && *cache.LastCell == components.back().get()));
    return same ? cache.MayListen : Relearn(components, cache);
}

// The collider's own object is asked first; the body's object matters because Send delivers to it
// as well.
bool LookForListeners(ColliderRecord& collider) {
    if (MayListen(collider.Owner->GetGameObject(), collider.Listeners)) {
        return true;
    }
    BodyRecord* body = collider.Body;
    return body != nullptr && body->Alive && MayListen(body->Owner->GetGameObject(), body->Listeners);
}

/// Whether the collider's object or its body's object may take contact callbacks; looked up
/// once per step.
bool MayListen(ColliderRecord& collider, std::int64_t step) {
    // A collider in many manifolds is looked up once and the answer reused, so a listener added
    // after that lookup counts from the next step.
    if (collider.HeardAtStep != step) {
        collider.HeardAtStep = step;
        collider.Heard = LookForListeners(collider);
    }
    return collider.Heard;
}

// Colliders without a live dynamic body count as standing still, so a hit against static geometry
// reports the full velocity of the moving side.
btVector3 VelocityBefore(const ColliderRecord& collider) {
    const BodyRecord* body = collider.Body;
    return body != nullptr && body->Alive && body->Dynamic() ? body->PreStepVelocity : btVector3(0, 0, 0);
}

// The size and the component pointer are read afresh on each pass, because a callback may append
// components and move the array. The loop also ends as soon as a callback takes the collider
// itself out of life.
template <typename F>
void Deliver(GameObject& object, const ColliderRecord& self, F&& call) {
    for (size_t i = 0; i < object.Components().size() && self.Alive; ++i) {
        Component* component = object.Components()[i].get();
        if (component->IsActiveAndEnabled()) {
            call(*component);
        }
    }
}

// Calls one contact callback on the components of each target while both colliders live.
template <typename Arg>
void DeliverToTargets(GameObject* const (&targets)[2], const ColliderRecord& self,
                      const ColliderRecord& other, void (Component::*callback)(Arg),
                      std::type_identity_t<Arg> arg) {
    // The second slot is null when collider and body share one object, and the other collider is
    // checked again before each target because the first target's callbacks may have removed it.
    for (GameObject* target : targets) {
        if (target != nullptr && other.Alive) {
            Deliver(*target, self, [&](Component& component) { (component.*callback)(arg); });
        }
    }
}

// Indexed by phase: enter, stay, exit.
constexpr void (Component::*TRIGGER_CALLBACKS[])(Collider&) = {
    &Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
// Send uses the numeric value of Phase as the index, so both tables must keep the order of that
// enum.
constexpr void (Component::*COLLISION_CALLBACKS[])(const Collision&) = {
    &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};

} // namespace

void ContactTracker::Collect(const WorldImpl& world) {
    _found.clear();
    _events.clear();
    _pointsA.clear();
    _pointsB.clear();
    const btDispatcher& dispatcher = *world.Bullet().getDispatcher();
    const int count = dispatcher.getNumManifolds();
    const std::int64_t step = world.StepCount();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold =
            const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
        // One active body is enough to make the pair awake; the flag decides both whether
        // distances are checked again and whether a stay event is due.
        const bool awake = manifold->getBody0()->isActive() || manifold->getBody1()->isActive();
        // A sleeping pair keeps the contacts it had when it fell asleep; no need to look again.
        if (manifold->getNumContacts() == 0 || (awake && !Touching(*manifold))) {
            continue;
        }
        const btManifoldPoint& point = manifold->getContactPoint(0);
        // The first contact point supplies the child indices that identify both colliders, and the
        // whole manifold is then credited to that pair.
        ColliderRecord* a = WorldImpl::ColliderAt(manifold->getBody0(), point.m_index0);
        ColliderRecord* b = WorldImpl::ColliderAt(manifold->getBody1(), point.m_index1);
        if (a == nullptr || b == nullptr || !a->Alive || !b->Alive || a == b) {
            continue;
        }
        // Nobody hears a pair of objects made only of physics components: no need to track it.
        if (!MayListen(*a, step) && !MayListen(*b, step)) {
            continue;
        }
        // The lower id becomes A whichever way round Bullet stored the bodies, so a pair has the
        // same key in every step. Ids 7 and 3 give A = 3, B = 7 and the key 3 * 2^32 + 7. The flag
        // remembers the swap so that normals can be turned to match.
        const bool aIsBody0 = a->Id < b->Id;
        if (!aIsBody0) {
            std::swap(a, b);
        }
        _found.push_back({(std::uint64_t(a->Id) << 32) | b->Id, static_cast<std::uint32_t>(i), a, b, manifold,
                          aIsBody0, awake});
    }
    // Sort small (key, index) pairs rather than the records; the index keeps equal keys in manifold order.
    _order.clear();
    for (size_t i = 0; i < _found.size(); ++i) {
        _order.emplace_back(_found[i].Key, static_cast<std::uint32_t>(i));
    }
    std::sort(_order.begin(), _order.end());

    _current.clear();
    size_t previous = 0;
    // Walks two sorted lists side by side. With previous keys {1, 2} and current keys {2, 3}, key
    // 1 exits, key 2 stays and key 3 enters. Manifolds with equal keys form the range [i, end) and
    // yield one event together.
    for (size_t i = 0; i < _order.size();) {
        size_t end = i + 1;
        while (end < _order.size() && _order[end].first == _order[i].first) {
            ++end;
        }
        const Found& first = _found[_order[i].second];
        const Pair pair{first.Key, first.A, first.B, first.A->Trigger || first.B->Trigger};
        while (previous < _previous.size() && _previous[previous].Key < pair.Key) {
            AddEvent(Phase::Exit, _previous[previous++], 0, 0);
        }
        bool awake = false;
        for (size_t k = i; k < end; ++k) {
            awake = awake || _found[_order[k].second].Awake;
        }
        if (previous < _previous.size() && _previous[previous].Key == pair.Key) {
            const Pair& before = _previous[previous++];
            // Trigger and collision callbacks are different functions, so a pair that changes kind
            // leaves under its old kind and enters under the new one.
            if (before.Trigger != pair.Trigger) {
                AddEvent(Phase::Exit, before, 0, 0);
                AddEvent(Phase::Enter, pair, i, end);
            } else if (awake) {
                AddEvent(Phase::Stay, pair, i, end);
            }
        } else {
            AddEvent(Phase::Enter, pair, i, end);
        }
        // Stored even when a sleeping pair produced no stay event; otherwise the next step would
        // take it for a new contact.
        _current.push_back(pair);
        i = end;
    }
    while (previous < _previous.size()) {
        AddEvent(Phase::Exit, _previous[previous++], 0, 0);
    }
    // Swapping keeps the capacity of both vectors, and the stale list is cleared in the next
    // Collect.
    std::swap(_previous, _current);
}

void ContactTracker::AddEvent(Phase phase, const Pair& pair, size_t first, size_t last) {
    Event event{phase, pair};
    // Exits pass an empty range and triggers carry no contacts, so both keep a zero count,
    // velocity and impulse.
    if (!pair.Trigger && first != last) {
        event.ContactBegin = static_cast<std::uint32_t>(_pointsA.size());
        for (size_t k = first; k != last; ++k) {
            const Found* found = &_found[_order[k].second];
            const btPersistentManifold& manifold = *found->Manifold;
            for (int i = 0; i < manifold.getNumContacts(); ++i) {
                const btManifoldPoint& point = manifold.getContactPoint(i);
                // Bullet's normal points from body 1 towards body 0.
                const btVector3 towardsA = found->AIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
                const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5;
                const auto distance = static_cast<float>(point.getDistance());
                // Both arrays grow in step, so one begin and count serve either side; only the
                // normal and the order of the owners differ.
                _pointsA.push_back({ToGlm(at), ToGlm(towardsA), distance, pair.A->Owner, pair.B->Owner});
                _pointsB.push_back({ToGlm(at), ToGlm(-towardsA), distance, pair.B->Owner, pair.A->Owner});
                event.Impulse += towardsA * point.getAppliedImpulse();
            }
        }
        event.ContactCount = static_cast<std::uint32_t>(_pointsA.size()) - event.ContactBegin;
        event.RelativeVelocity = VelocityBefore(*pair.A) - VelocityBefore(*pair.B);
    }
    _events.push_back(event);
}

void ContactTracker::Forget(const ColliderRecord& collider) {
    // Only remembered pairs are dropped. Events already queued stay in place and are stopped by
    // the Alive checks in Send.
    std::erase_if(_previous, [&](const Pair& pair) { return pair.A == &collider || pair.B == &collider; });
}

void ContactTracker::Dispatch() {
    _dispatching = true;
    // A callback must not lead to Collect, which clears the list being walked here.
    for (const Event& event : _events) {
        Send(event, true);
        Send(event, false);
    }
    _dispatching = false;
}

void ContactTracker::Send(const Event& event, bool toA) {
    ColliderRecord& self = toA ? *event.What.A : *event.What.B;
    ColliderRecord& other = toA ? *event.What.B : *event.What.A;
    // Checked for each side, since a callback sent earlier in the same dispatch may have removed
    // either collider.
    if (!self.Alive || !other.Alive) {
        return;
    }
    GameObject* targets[2] = {&self.Owner->GetGameObject(), nullptr};
    if (self.Body != nullptr && self.Body->Alive && &self.Body->Owner->GetGameObject() != targets[0]) {
        targets[1] = &self.Body->Owner->GetGameObject();
    }
    const auto phase = static_cast<size_t>(event.When);
    if (event.What.Trigger) {
        DeliverToTargets(targets, self, other, TRIGGER_CALLBACKS[phase], *other.Owner);
        return;
    }
    const auto& points = toA ? _pointsA : _pointsB;
    Collision collision;
    collision.Collider = other.Owner;
    collision.GameObject = &other.Owner->GetGameObject();
    collision.Rigidbody = other.Body != nullptr && other.Body->Alive ? other.Body->Owner : nullptr;
    // The span points into this tracker's own array, so it is valid only until the next Collect
    // clears it.
    collision.Contacts =
        std::span<const ContactPoint>(points.data() + event.ContactBegin, event.ContactCount);
    // Both vectors are stored from A's point of view, velocity as A minus B and impulse towards A,
    // so B receives them negated.
    collision.RelativeVelocity = ToGlm(toA ? event.RelativeVelocity : -event.RelativeVelocity);
    collision.Impulse = ToGlm(toA ? event.Impulse : -event.Impulse);
    DeliverToTargets(targets, self, other, COLLISION_CALLBACKS[phase], collision);
}

} // namespace Platform::detail
