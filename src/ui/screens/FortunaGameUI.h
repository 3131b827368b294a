#pragma once

#include "platform/ui/Button.h"
#include "ui/BaseUI.h"

/// The fortune wheel's screen: the free-spin and advert-spin blocks, continue and no thanks. The
/// wheel's service binds the buttons and shows the blocks.
class FortunaGameUI : public BaseUI {
public:
    Platform::Ref<Platform::UI::Button> NoThanksButton;
    Platform::Ref<Platform::UI::Button> SpinButton;
    Platform::Ref<Platform::UI::Button> SpinAdsButton;
    Platform::Ref<Platform::UI::Button> ContinueButton;
    Platform::Ref<Platform::GameObject> FirstSpinBlock;
    Platform::Ref<Platform::GameObject> AdsSpinBlock;
};
