#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseUI.h"

/// The screen of the end-of-content scene: one button back to the levels.
class EndScreenUI : public BaseUI {
public:
    Platform::Ref<Platform::UI::Button> _levelsButton;

    /// Binds the levels button.
    void Awake() override;
    /// Marks the menu as opened from the level menu and launches the main menu.
    void OnLevelsButton();
};
