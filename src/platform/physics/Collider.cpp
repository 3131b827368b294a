/*
 * Links a collider component to its record in the physics world and reads its material from JSON.
 * Enabling registers the collider, and disabling or destroying it unregisters it. The queries
 * prefer the record and fall back to a simpler answer while there is none or it has no shape yet.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Queries.h"
#include "platform/physics/detail/WorldImpl.h"

#include <atomic>

namespace Platform {

template <>
struct FieldCodec<PhysicMaterial> {
    /// {"Friction": 0.6, "Bounciness": 0}; either member may be left out.
    static void Read(const nlohmann::json& value, PhysicMaterial& out, LoadContext& context) {
        if (!value.is_object()) {
            FailType(value, "an object", context);
        }
        // Members are matched by name, so one that is left out keeps the value already in out, and
        // a misspelt one is reported by name.
        for (const auto& [name, member] : value.items()) {
            if (name == "Friction") {
                FieldCodec<float>::Read(member, out.Friction, context);
            } else if (name == "Bounciness") {
                FieldCodec<float>::Read(member, out.Bounciness, context);
            } else {
                context.Fail("unknown material field \"" + name + "\"");
            }
        }
    }
};

namespace {
// Atomic, so colliders constructed on different threads still get different ids. Counting starts
// at 1.
std::atomic<std::uint32_t> nextColliderId{1};
}

Collider::Collider() : _id(nextColliderId++) {}

Collider::~Collider() {
    if (_record != nullptr) {
        if (auto* world = detail::FindWorld()) {
            world->Unregister(*this);
        }
    }
}

void Collider::OnEnable() {
    detail::CurrentWorld().Register(*this);
}

void Collider::OnDisable() {
    if (auto* world = detail::FindWorld()) {
        world->Unregister(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (_record == nullptr) {
        return nullptr;
    }
    // Once the record is linked or has a shape it decides alone: a body that is missing or no
    // longer alive gives null, without a look at the hierarchy.
    if (_record->Linked || _record->Shape) {
        return _record->Body != nullptr && _record->Body->Alive ? _record->Body->Owner : nullptr;
    }
    // Not placed by a step yet: answer from the hierarchy.
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    // A disabled or inactive body does not count, so the collider is then reported as static.
    return body != nullptr && body->IsActiveAndEnabled() ? body : nullptr;
}

glm::vec3 Collider::ClosestPoint(glm::vec3 position) const {
    auto* world = detail::FindWorld();
    // Without a built shape there is no surface to measure, so the position comes back unchanged.
    if (_record == nullptr || world == nullptr || !_record->Shape) {
        return position;
    }
    return detail::ToGlm(detail::Queries::ClosestPoint(*world, *_record, detail::ToBt(position)));
}

REFLECT_COMPONENT(Collider) {
    type.Field("IsTrigger", &Collider::IsTrigger).Field("Material", &Collider::Material);
}

} // namespace Platform
