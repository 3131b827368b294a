#pragma once

#include "platform/ui/Button.h"

namespace Norvo::UI::Components {

/// A button whose click lands a set time after the press; presses during that wait are ignored.
class KButton : public Platform::UI::Button {
public:
    float ClickDelayInS = 0.0f; ///< Real seconds between the press and the click; 0 clicks at once.

    void OnPointerClick(Platform::UI::PointerEventData& event) override;
    void OnDisable() override;
    [[nodiscard]] bool ClickPending() const { return _clicked; }

private:
    Platform::Routine DelayedClick(Platform::UI::PointerEventData event);
    bool _clicked = false;
};

} // namespace Norvo::UI::Components
