/*
 * Registers the event, and the method raising it, by name.
 */
#include "mechanics/motion/AnimationEventInvoke.h"

#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(AnimationEventInvoke) {
    type.Field("Event", &AnimationEventInvoke::Event).Operation("Invoke", &AnimationEventInvoke::Invoke);
}
