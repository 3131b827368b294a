#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Result.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ShapeDesc.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class Collider;
class Resources;

/// How a world is made.
struct PhysicsSettings {
    glm::vec3 Gravity{0.0f, -9.81f, 0.0f}; ///< m/s².
    int SolverIterations = 10;             ///< Constraint solver passes per step.
};

/// The physics of one running game: steps once per engine fixed step (one step of exactly
/// that dt), syncs transforms both ways and sends contact callbacks after each step.
class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;

    /// The current engine's world; adds one to the engine when it has none.
    static PhysicsWorld& Get();
    /// The current engine's world, or null.
    static PhysicsWorld* Find();

    void OnFixedStep(float dt) override;
    /// Puts the world's internal order back to one that depends only on what is in it.
    void OnSceneLoaded() override;
    /// Steps by dt seconds at once (tests and tools; the engine calls OnFixedStep).
    void Step(float dt) { OnFixedStep(dt); }

    [[nodiscard]] glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);

    /// Reads {"ignoreLayerCollisions": [["A", "B"], ...]} (layer names or numbers).
    Status LoadSettings(Resources& resources, const std::string& file);
    /// Whether colliders on two layers collide and raise callbacks.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Makes one pair of colliders pass through each other (and raise nothing).
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    [[nodiscard]] bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    /// Closest hit along a ray; colliders that contain the origin are not hit.
    [[nodiscard]] std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                                    float maxDistance = 1e6f,
                                                    std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                                    QueryTriggers triggers = QueryTriggers::Collide) const;
    /// Every hit along a ray, nearest first, one per collider.
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction,
                                                     float maxDistance = 1e6f,
                                                     std::uint32_t layerMask = DEFAULT_RAYCAST_LAYERS,
                                                     QueryTriggers triggers = QueryTriggers::Collide) const;
    /// Colliders that overlap a sphere, ordered by id.
    [[nodiscard]] std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius,
                                                       std::uint32_t layerMask = ALL_LAYERS,
                                                       QueryTriggers triggers = QueryTriggers::Collide) const;

    /// Steps taken so far.
    [[nodiscard]] std::int64_t StepCount() const;

    [[nodiscard]] detail::WorldImpl& Impl() { return *_impl; }

private:
    std::unique_ptr<detail::WorldImpl> _impl;
};

} // namespace Platform
