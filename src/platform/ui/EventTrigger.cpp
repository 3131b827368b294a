/*
 * Registers the event fields of both trigger components with the type registry, each under its
 * member's name; the handlers in the header raise these same events during play.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform::UI {

REFLECT_COMPONENT(EventTrigger) {
    type.Field("PointerDown", &EventTrigger::PointerDown)
        .Field("PointerUp", &EventTrigger::PointerUp)
        .Field("PointerClick", &EventTrigger::PointerClick)
        .Field("BeginDrag", &EventTrigger::BeginDrag)
        .Field("Drag", &EventTrigger::Drag)
        .Field("EndDrag", &EventTrigger::EndDrag);
}

REFLECT_COMPONENT(PointerDownTrigger) {
    type.Field("PointerDown", &PointerDownTrigger::PointerDown);
}

} // namespace Platform::UI
