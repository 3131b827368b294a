/*
 * Ties a cloth to the physics world: enabling registers it, while disabling or destroying it hands
 * its soft record back for removal. Vertices copies the positions of the simulated nodes out of
 * that record, so the component holds no particle data itself.
 */
#include "platform/physics/Cloth.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/WorldImpl.h"

namespace Platform {

Cloth::~Cloth() {
    if (_record != nullptr) {
        if (auto* world = detail::FindWorld()) {
            world->UnregisterSoft(*this, _record);
        }
    }
}

void Cloth::OnEnable() {
    detail::CurrentWorld().Register(*this);
}

void Cloth::OnDisable() {
    if (auto* world = detail::FindWorld()) {
        world->UnregisterSoft(*this, _record);
    }
}

std::vector<glm::vec3> Cloth::Vertices() const {
    std::vector<glm::vec3> vertices;
    // A record can exist before its soft body is built, so Body is read only once Built is set.
    if (_record != nullptr && _record->Built) {
        const auto& nodes = _record->Body->m_nodes;
        vertices.reserve(static_cast<size_t>(nodes.size()));
        // The index is an int because Bullet's array counts in int.
        for (int i = 0; i < nodes.size(); ++i) {
            vertices.push_back(detail::ToGlm(nodes[i].m_x));
        }
    }
    return vertices;
}

REFLECT_COMPONENT(Cloth) {
    type.Field("Width", &Cloth::Width)
        .Field("Height", &Cloth::Height)
        .Field("Resolution", &Cloth::Resolution)
        .Field("Mass", &Cloth::Mass)
        .Field("PinTopEdge", &Cloth::PinTopEdge)
        .Field("SphereColliders", &Cloth::SphereColliders);
}

} // namespace Platform
