/*
 * Ties a rope to the physics world while it is enabled and reports on its simulated state.
 * Enabling registers the component; disabling or destroying it unregisters its record, provided a
 * world can still be found. Cutting and reading particles need a built record, whereas torn flags
 * and contacts live on the component itself.
 */
#include "platform/physics/Rope.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/SoftBodies.h"
#include "platform/physics/detail/WorldImpl.h"

namespace Platform {

Rope::~Rope() {
    if (_record != nullptr) {
        if (auto* world = detail::FindWorld()) {
            world->UnregisterSoft(*this, _record);
        }
    }
}

void Rope::OnEnable() {
    _contacts.clear();
    detail::CurrentWorld().Register(*this);
}

void Rope::OnDisable() {
    _contacts.clear();
    if (auto* world = detail::FindWorld()) {
        world->UnregisterSoft(*this, _record);
    }
}

bool Rope::Tear(int element) {
    // The bounds tests must come first, as they guard the index into _torn; an index equal to its
    // size is already out of range.
    if (element < 0 || element >= static_cast<int>(_torn.size()) || _torn[static_cast<size_t>(element)]) {
        return false;
    }
    if (_record == nullptr || !_record->Built || !detail::SoftBodies::Tear(*_record, element)) {
        return false;
    }
    // Set only after the soft body reported a successful cut, so a refused attempt leaves the
    // element untorn and can be repeated.
    _torn[static_cast<size_t>(element)] = true;
    // Contacts() would otherwise go on listing the element that was just cut.
    std::erase_if(_contacts, [element](const RopeContact& contact) { return contact.Element == element; });
    return true;
}

bool Rope::IsTorn(int element) const {
    return element >= 0 && element < static_cast<int>(_torn.size()) && _torn[static_cast<size_t>(element)];
}

std::vector<glm::vec3> Rope::Particles() const {
    std::vector<glm::vec3> particles;
    if (_record != nullptr && _record->Built) {
        const auto& nodes = _record->Body->m_nodes;
        particles.reserve(static_cast<size_t>(nodes.size()));
        for (int i = 0; i < nodes.size(); ++i) {
            particles.push_back(detail::ToGlm(nodes[i].m_x));
        }
    }
    return particles;
}

REFLECT_COMPONENT(Rope) {
    type.Field("StartBody", &Rope::StartBody)
        .Field("EndBody", &Rope::EndBody)
        .Field("StartPoint", &Rope::StartPoint)
        .Field("EndPoint", &Rope::EndPoint)
        .Field("AttachStart", &Rope::AttachStart)
        .Field("AttachEnd", &Rope::AttachEnd)
        .Field("Segments", &Rope::Segments)
        .Field("Mass", &Rope::Mass)
        .Field("Stiffness", &Rope::Stiffness)
        .Field("Thickness", &Rope::Thickness);
}

} // namespace Platform
