/*
 * Tears a rope where it touches a collider whose object carries a DeathObject. While the component
 * is enabled, a routine wakes after each physics step, picks the deadly contacts and turns each
 * into the index of the nearer particle to tear at.
 */
#include "mechanics/hazards/RopeCollisionHandler.h"

#include "mechanics/hazards/DeathObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rope.h"

#include <vector>

using namespace Platform;

void RopeCollisionHandler::Awake() {
    if (!solver) {
        solver = GetComponent<Rope>();
    }
}

void RopeCollisionHandler::OnEnable() {
    _watch = StartRoutine(WatchContacts());
}

void RopeCollisionHandler::OnDisable() {
    if (_watch) {
        StopRoutine(_watch);
        _watch = nullptr;
    }
}

Routine RopeCollisionHandler::WatchContacts() {
    while (true) {
        co_await WaitForFixedUpdate();
        // Resolved anew each step, since the rope may go away while the routine keeps running.
        if (Rope* rope = solver.Get()) {
            HandleContacts(*rope);
        }
    }
}

void RopeCollisionHandler::HandleContacts(Rope& rope) {
    // Tearing drops contacts from the rope's own list, so work on a copy.
    const std::vector<RopeContact> contacts = rope.Contacts();
    std::vector<glm::vec3> particles;
    for (const RopeContact& contact : contacts) {
        if (contact.Collider == nullptr ||
            contact.Collider->GetGameObject().GetComponent<DeathObject>() == nullptr) {
            continue;
        }
        // Fetched at the first deadly contact only, so a step without one copies no positions.
        if (particles.empty()) {
            particles = rope.Particles();
        }
        const int particle = ParticleOf(particles, contact);
        // The last particle starts no element. With 5 particles and 4 elements, a contact on
        // element 3 nearer its end gives 4, and nothing tears.
        if (particle < rope.ElementCount()) {
            rope.Tear(particle);
        }
    }
}

int RopeCollisionHandler::ParticleOf(const std::vector<glm::vec3>& particles, const RopeContact& contact) {
    const auto start = static_cast<size_t>(contact.Element);
    if (start + 1 >= particles.size()) {
        return contact.Element;
    }
    const float toStart = glm::distance(particles[start], contact.Point);
    const float toEnd = glm::distance(particles[start + 1], contact.Point);
    // A tie goes to the element's start.
    return toEnd < toStart ? contact.Element + 1 : contact.Element;
}

REFLECT_COMPONENT(RopeCollisionHandler) {
    type.Field("solver", &RopeCollisionHandler::solver);
}
