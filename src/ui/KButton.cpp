/*
 * Holds a click back for ClickDelayInS before passing it to the base Button, with _clicked
 * blocking further clicks meanwhile.
 */
#include "ui/KButton.h"

#include "platform/engine/TypeRegistry.h"

namespace Norvo::UI::Components {

REFLECT_COMPONENT(KButton) {
    type.Base<Platform::UI::Button>().Field("ClickDelayInS", &KButton::ClickDelayInS);
}

void KButton::OnPointerClick(Platform::UI::PointerEventData& event) {
    if (ClickDelayInS <= 0.0f) {
        Button::OnPointerClick(event);
        return;
    }
    if (_clicked) {
        return;
    }
    _clicked = true;
    StartRoutine(DelayedClick(event));
}

// The event is taken by value because the routine resumes after the caller's reference may have
// ended.
Platform::Routine KButton::DelayedClick(Platform::UI::PointerEventData event) {
    co_await Platform::WaitForSecondsRealtime(ClickDelayInS);
    _clicked = false;
    Button::OnPointerClick(event);
}

void KButton::OnDisable() {
    _clicked = false;
    Button::OnDisable();
}

} // namespace Norvo::UI::Components
