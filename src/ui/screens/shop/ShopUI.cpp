/*
 * Registers the shop screen's references under string names and has no logic of its own. The names
 * are literals, so renaming a member leaves its registered name unchanged.
 */
#include "ui/screens/shop/ShopUI.h"

#include "platform/engine/TypeRegistry.h"

REFLECT_COMPONENT(ShopUI) {
    type.Field("ShopCloseButton", &ShopUI::ShopCloseButton)
        .Field("OfferCloseButton", &ShopUI::OfferCloseButton)
        .Field("RenderBoxRawImage", &ShopUI::RenderBoxRawImage)
        .Field("CategoryListUI", &ShopUI::CategoryListUI)
        .Field("ShopContentListUI", &ShopUI::ShopContentListUI)
        .Field("OfferContentListUI", &ShopUI::OfferContentListUI)
        .Field("ShopContentObject", &ShopUI::ShopContentObject)
        .Field("OfferContentObject", &ShopUI::OfferContentObject)
        .Field("BuyButton", &ShopUI::BuyButton)
        .Field("ShopGetMoneyButton", &ShopUI::ShopGetMoneyButton)
        .Field("OfferGetMoneyButton", &ShopUI::OfferGetMoneyButton);
}
