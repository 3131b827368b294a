/*
 * Exposes FixedJoint to reflection with Joint's fields and none of its own.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform {

REFLECT_COMPONENT(FixedJoint) {
    type.Base<Joint>();
}

} // namespace Platform
