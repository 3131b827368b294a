#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RawImage.h"
#include "ui/BaseUI.h"
#include "ui/screens/shop/OfferContentListUI.h"
#include "ui/screens/shop/ShopCategoryListUI.h"
#include "ui/screens/shop/ShopContentBuyItemUI.h"
#include "ui/screens/shop/ShopContentListUI.h"

/// The shop screen: category tabs and item cards (regular shop) or the offered cards (offer), the
/// preview picture, the selected item's buy button and the get-coins buttons. The shop service
/// fills it and reacts to its presses.
class ShopUI final : public BaseUI {
public:
    Platform::Ref<Platform::UI::Button> ShopCloseButton;
    Platform::Ref<Platform::UI::Button> OfferCloseButton;
    Platform::Ref<Platform::UI::RawImage> RenderBoxRawImage; ///< Shows the preview render box.
    Platform::Ref<ShopCategoryListUI> CategoryListUI;
    Platform::Ref<::ShopContentListUI> ShopContentListUI;
    Platform::Ref<::OfferContentListUI> OfferContentListUI;
    Platform::Ref<Platform::GameObject> ShopContentObject;  ///< The regular shop's part.
    Platform::Ref<Platform::GameObject> OfferContentObject; ///< The offer's part.
    Platform::Ref<ShopContentBuyItemUI> BuyButton;
    Platform::Ref<ShopGetMoneyUI> ShopGetMoneyButton;
    Platform::Ref<ShopGetMoneyUI> OfferGetMoneyButton;
};
