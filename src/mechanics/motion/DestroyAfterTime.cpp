/*
 * Schedules the removal of the whole object, not just this component, as soon as it wakes.
 */
#include "mechanics/motion/DestroyAfterTime.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

void DestroyAfterTime::Awake() {
    Platform::Destroy(&GetGameObject(), DestroyTime);
}

REFLECT_COMPONENT(DestroyAfterTime) {
    type.Field("DestroyTime", &DestroyAfterTime::DestroyTime);
}
