/*
 * Sets the global time scale on request and exposes that switch by name through type reflection.
 */
#include "play/SlowmoToggler.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

void SlowmoToggler::Slowmo(bool slowmo) {
    Platform::Time::SetTimeScale(slowmo ? SLOWMO_TIME_SCALE : 1.0f);
}

REFLECT_COMPONENT(SlowmoToggler) {
    type.Operation("Slowmo", &SlowmoToggler::Slowmo);
}
