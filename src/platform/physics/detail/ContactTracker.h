#pragma once

#include "platform/physics/Collision.h"

#include <LinearMath/btVector3.h>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class btPersistentManifold;

namespace Platform::detail {

class WorldImpl;
struct ColliderRecord;

/// Turns the contacts of each step into enter, stay and exit callbacks, in the order of
/// collider ids so that runs repeat exactly.
class ContactTracker {
public:
    /// Reads the step's contacts and works out the callbacks due.
    void Collect(const WorldImpl& world);
    /// Sends the callbacks worked out by Collect.
    void Dispatch();
    /// Drops every pair of a collider leaving the world, so no exit is sent for it.
    void Forget(const ColliderRecord& collider);
    [[nodiscard]] bool Dispatching() const { return _dispatching; }

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t Key;
        ColliderRecord* A;
        ColliderRecord* B;
        bool Trigger;
    };
    struct Found {
        std::uint64_t Key;
        std::uint32_t Order;
        ColliderRecord* A;
        ColliderRecord* B;
        const btPersistentManifold* Manifold;
        bool AIsBody0;
        bool Awake;
    };
    struct Event {
        Phase When;
        Pair What;
        std::uint32_t ContactBegin = 0;
        std::uint32_t ContactCount = 0;
        btVector3 RelativeVelocity{0, 0, 0};
        btVector3 Impulse{0, 0, 0};
    };

    /// An event for a pair; contacts come from the sorted entries [first, last).
    void AddEvent(Phase phase, const Pair& pair, size_t first, size_t last);
    void Send(const Event& event, bool toA);

    std::vector<Pair> _previous;
    std::vector<Pair> _current;
    std::vector<Found> _found;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> _order; ///< (key, index into _found), sorted.
    std::vector<Event> _events;
    std::vector<ContactPoint> _pointsA;
    std::vector<ContactPoint> _pointsB;
    bool _dispatching = false;
};

} // namespace Platform::detail
