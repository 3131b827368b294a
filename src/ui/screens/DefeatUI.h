#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseUI.h"

/// The defeat screen: restart or go on. The game service binds both buttons; defeat itself
/// restarts the level, so no flow opens this screen today.
class DefeatUI : public BaseUI {
public:
    Platform::Ref<Platform::UI::Button> RestartButton;
    Platform::Ref<Platform::UI::Button> NextButton;
};
