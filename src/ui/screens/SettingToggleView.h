#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

/// The mark on a settings toggle: whole while the setting is on, faded and struck through while it
/// is off, so the state reads without telling the on and off colours apart.
class SettingToggleView final : public Platform::Component {
public:
    static constexpr float OFF_ALPHA = 0.55f; ///< How much of the mark still shows while off.

    Platform::Ref<Platform::UI::Graphic> _icon;   ///< The mark itself.
    Platform::Ref<Platform::GameObject> _offMark; ///< The slash, shown only while off.

    /// Shows the mark for a setting that is on or off.
    void Show(bool on);
};
