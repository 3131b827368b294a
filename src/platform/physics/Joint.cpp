/*
 * Registers a joint with the physics world while it is enabled and unregisters it when it is
 * disabled or destroyed. The constraint lives in the record, and the methods here only read or set
 * flags on it.
 */
#include "platform/physics/Joint.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldImpl.h"

namespace Platform {

Joint::~Joint() {
    if (_record != nullptr) {
        if (auto* world = detail::FindWorld()) {
            world->Unregister(*this);
        }
    }
}

void Joint::OnEnable() {
    detail::CurrentWorld().Register(*this);
}

void Joint::OnDisable() {
    if (auto* world = detail::FindWorld()) {
        world->Unregister(*this);
    }
}

bool Joint::IsBuilt() const {
    return _record != nullptr && _record->Built;
}

void Joint::Rebuild() {
    if (_record != nullptr) {
        // Only marks the record, so the old constraint stays as it is when this returns. Without a
        // record there is nothing to mark.
        _record->Dirty = true;
    }
}

REFLECT_COMPONENT(Joint) {
    type.Field("ConnectedBody", &Joint::ConnectedBody)
        .Field("Anchor", &Joint::Anchor)
        .Field("ConnectedAnchor", &Joint::ConnectedAnchor)
        .Field("AutoConfigureConnectedAnchor", &Joint::AutoConfigureConnectedAnchor)
        .Field("EnableCollision", &Joint::EnableCollision)
        .Operation("Rebuild", &Joint::Rebuild);
}

} // namespace Platform
