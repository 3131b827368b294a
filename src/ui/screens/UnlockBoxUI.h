#pragma once

#include "frame/IUnlockBoxService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/BaseUI.h"

#include <string>

/// The unlock scene's screen: a title over the closed box with a tap hint, then the name of what
/// the box revealed and the collect button.
class UnlockBoxUI : public BaseUI {
public:
    Platform::Ref<Platform::UI::Button> CollectButton;
    Platform::Ref<Platform::UI::Text> _titleTextMesh;  ///< Shown over the closed box.
    Platform::Ref<Platform::UI::Text> _unlockTextMesh; ///< Authored as a caption whose {1} is the name.
    Platform::Ref<Platform::GameObject> _tapToOpen;
    Platform::Ref<Platform::GameObject> _fingerImage;

    /// Title mode, for the closed box.
    void SetupSurprizeBox();
    /// Unlock mode: the caption with the revealed thing's localised name.
    void Setup(UnlockBoxItem itemType, const std::string& title);
    /// Shows or hides the tap hint (text and finger together).
    void SetTapToOpenActive(bool active);
    [[nodiscard]] bool TapToOpenActive() const;
};
