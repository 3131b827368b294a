/*
 * Wires the gift screen's three buttons to one shared event as the object awakes, skipping any
 * that are unset.
 */
#include "ui/screens/GiftBoxUI.h"

#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(GiftBoxUI) {
    type.Field("RenderBoxRawImage", &GiftBoxUI::RenderBoxRawImage)
        .Field("_useNowButton", &GiftBoxUI::_useNowButton)
        .Field("_claimButton", &GiftBoxUI::_claimButton)
        .Field("_collectButton", &GiftBoxUI::_collectButton)
        .Field("ItemBlock", &GiftBoxUI::ItemBlock)
        .Field("CoinsBlock", &GiftBoxUI::CoinsBlock);
}

void GiftBoxUI::Awake() {
    Bind(_useNowButton.Get(), true);
    Bind(_claimButton.Get(), false);
    Bind(_collectButton.Get(), true);
}

void GiftBoxUI::Bind(Platform::UI::Button* button, bool useNow) {
    if (button == nullptr) {
        return;
    }
    // The listener looks the screen up again on each click, so a click that comes after the screen
    // is gone does nothing.
    button->OnClick.AddListener([self = Platform::Ref<GiftBoxUI>(this), useNow] {
        if (GiftBoxUI* alive = self.Get()) {
            alive->OnCollect.Invoke(useNow);
        }
    });
}
