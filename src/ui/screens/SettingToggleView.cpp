/*
 * Switches a toggle's mark between its on and off looks by changing the icon's alpha and the
 * slash's visibility; either part may be unassigned.
 */
#include "ui/screens/SettingToggleView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(SettingToggleView) {
    type.Field("_icon", &SettingToggleView::_icon).Field("_offMark", &SettingToggleView::_offMark);
}

void SettingToggleView::Show(bool on) {
    if (Platform::UI::Graphic* icon = _icon.Get()) {
        // Only alpha is written, so the icon keeps its tint.
        icon->Color.a = on ? 1.0f : OFF_ALPHA;
    }
    if (Platform::GameObject* slash = _offMark.Get()) {
        slash->SetActive(!on);
    }
}
