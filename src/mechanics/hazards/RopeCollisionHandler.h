#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Rope;
struct RopeContact;
} // namespace Platform

/// Lets deadly objects cut the rope on its object: a particle touching one tears the rope there.
class RopeCollisionHandler final : public Platform::Component {
public:
    Platform::Ref<Platform::Rope> solver; ///< The rope; the one on this object when not set.

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Reads each step's contacts right after the step, while every collider in them still lives.
    Platform::Routine WatchContacts();
    void HandleContacts(Platform::Rope& rope);
    /// Index of the touching particle: the element's start or its end.
    [[nodiscard]] static int ParticleOf(const std::vector<glm::vec3>& particles,
                                        const Platform::RopeContact& contact);

    Platform::RoutineHandle _watch;
};
