#pragma once

#include "frame/Multicast.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "ui/BaseUI.h"

/// The gift screen: the prize's live picture and the buttons that take it. Its three buttons come
/// out as one event: true to use the prize now, false to only claim it.
class GiftBoxUI : public BaseUI {
public:
    Platform::Ref<Platform::UI::RawImage> RenderBoxRawImage; ///< Shows the gift render box's picture.
    Multicast<bool> OnCollect;                               ///< Raised by the buttons with useNow.
    Platform::Ref<Platform::UI::Button> _useNowButton;
    Platform::Ref<Platform::UI::Button> _claimButton;
    Platform::Ref<Platform::UI::Button> _collectButton;
    Platform::Ref<Platform::GameObject> ItemBlock;  ///< Use-now and claim, for an item prize.
    Platform::Ref<Platform::GameObject> CoinsBlock; ///< Collect, for a coin prize.

    void Awake() override;

private:
    void Bind(Platform::UI::Button* button, bool useNow);
};
