#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

/// The shop button of the title screen and the HUD: a badge with the number of items still marked
/// new, and a pointer until the player has opened the shop once.
class ShopButtonUI final : public Platform::Component {
public:
    Platform::Ref<Platform::UI::Button> Button;
    Platform::Ref<Platform::GameObject> _defaultBlock;      ///< Shown while nothing is new.
    Platform::Ref<Platform::GameObject> _notificationBlock; ///< The badge, shown while something is new.
    Platform::Ref<Platform::GameObject> _tutorialBlock;     ///< The pointer, until the first shop visit.
    Platform::Ref<Platform::UI::Text> _notificationCountText;

    /// A click hides the pointer.
    void Awake() override;
    /// Refreshes the badge and the pointer from the stored record.
    void OnEnable() override;
    /// Shows the stored record's count of new items and whether the pointer still shows.
    void Refresh();
};
