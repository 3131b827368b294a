/*
 * Registers the spring's force and distance settings for reflection by name, on top of what Joint
 * registers.
 */
#include "platform/physics/SpringJoint.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform {

REFLECT_COMPONENT(SpringJoint) {
    type.Base<Joint>()
        .Field("Spring", &SpringJoint::Spring)
        .Field("Damper", &SpringJoint::Damper)
        .Field("MinDistance", &SpringJoint::MinDistance)
        .Field("MaxDistance", &SpringJoint::MaxDistance);
}

} // namespace Platform
