#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/detail/ShapeDesc.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {

class Collider;
class Rigidbody;

/// One rope element touching a collider during the last step.
struct RopeContact {
    int Element = 0;                        ///< Segment index, 0 at the start end.
    Platform::Collider* Collider = nullptr; ///< Valid until the next step.
    glm::vec3 Point{0.0f};                  ///< World position of the touching particle.
};

/// A chain of particles between two ends; each end is tied to a body or pinned to a point.
/// Elements are the segments between neighbouring particles.
class Rope final : public Component {
public:
    ~Rope() override;

    Ref<Rigidbody> StartBody;       ///< Null pins the start at StartPoint in world space.
    Ref<Rigidbody> EndBody;         ///< Null pins the end at EndPoint in world space.
    glm::vec3 StartPoint{0.0f};     ///< World point, or local to StartBody.
    glm::vec3 EndPoint{1.0f, 0, 0}; ///< World point, or local to EndBody.
    bool AttachStart = true;        ///< False leaves the start end free.
    bool AttachEnd = true;          ///< False leaves the end free.
    int Segments = 10;              ///< Number of elements.
    float Mass = 1.0f;              ///< Kilograms for the whole rope.
    float Stiffness = 1.0f;         ///< 0..1, how much the segments resist stretching.
    float Thickness = 0.05f;        ///< Collision radius of the particles, metres.

    [[nodiscard]] int ElementCount() const { return Segments; }
    /// Which elements touched which colliders in the last step, ordered by element then collider id.
    [[nodiscard]] const std::vector<RopeContact>& Contacts() const { return _contacts; }
    /// Cuts the rope at an element; false when out of range or already torn.
    bool Tear(int element);
    [[nodiscard]] bool IsTorn(int element) const;
    /// World positions of the particles, start to end (empty until built).
    [[nodiscard]] std::vector<glm::vec3> Particles() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldImpl;
    friend class detail::SoftBodies;
    friend class detail::Queries;
    detail::SoftRecord* _record = nullptr;
    std::vector<RopeContact> _contacts;
    std::vector<bool> _torn;
};

} // namespace Platform
