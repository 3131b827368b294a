#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/detail/ShapeDesc.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {

class SphereCollider;

/// A rectangular cloth patch hanging in its object's local XY plane, from y = 0 down to
/// y = -Height. It collides only with the listed sphere colliders.
class Cloth final : public Component {
public:
    ~Cloth() override;

    float Width = 1.0f;     ///< Metres along local x.
    float Height = 1.0f;    ///< Metres down local y.
    int Resolution = 8;     ///< Particles along each edge.
    float Mass = 0.5f;      ///< Kilograms for the whole patch.
    bool PinTopEdge = true; ///< Holds the top row where it was built.
    std::vector<Ref<SphereCollider>> SphereColliders;

    /// World positions of the particles, row by row from the top (empty until built).
    [[nodiscard]] std::vector<glm::vec3> Vertices() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldImpl;
    friend class detail::SoftBodies;
    friend class detail::Queries;
    detail::SoftRecord* _record = nullptr;
};

} // namespace Platform
