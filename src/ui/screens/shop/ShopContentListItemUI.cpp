/*
 * Draws parts of one shop card from its Data: icon, price texts, ownership marks and the advert
 * indicator. Apart from the flags passed in, the methods read their values from Data, so it must
 * be assigned before they are called. Cards are reused for other items, so marks are switched off
 * as well as on. Parts left unset are skipped.
 */
#include "ui/screens/shop/ShopContentListItemUI.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Sprite.h"

#include <fmt/format.h>

REFLECT_COMPONENT(ShopContentListItemUI) {
    type.Field("ButtonImage", &ShopContentListItemUI::ButtonImage)
        .Field("IconImage", &ShopContentListItemUI::IconImage)
        .Field("BuyButton", &ShopContentListItemUI::BuyButton)
        .Field("BuyButtonActive", &ShopContentListItemUI::BuyButtonActive)
        .Field("BuyButtonInActive", &ShopContentListItemUI::BuyButtonInActive)
        .Field("CurrencyTextMesh", &ShopContentListItemUI::CurrencyTextMesh)
        .Field("AdsTextMesh", &ShopContentListItemUI::AdsTextMesh)
        .Field("CurrencyBlock", &ShopContentListItemUI::CurrencyBlock)
        .Field("AdsBlock", &ShopContentListItemUI::AdsBlock)
        .Field("LockBlock", &ShopContentListItemUI::LockBlock)
        .Field("AlertBlock", &ShopContentListItemUI::AlertBlock)
        .Field("VipGlow", &ShopContentListItemUI::VipGlow)
        .Field("VIPImage", &ShopContentListItemUI::VIPImage)
        .Field("OwnedBlock", &ShopContentListItemUI::OwnedBlock)
        .Field("EquippedBlock", &ShopContentListItemUI::EquippedBlock)
        .Field("AdReady", &ShopContentListItemUI::AdReady);
}

void ShopContentListItemUI::ShowIcon(bool shown) {
    if (!IconImage) {
        return;
    }
    IconImage->SetEnabled(shown);
    if (Data.Icon.Empty()) {
        IconImage->Color = Data.Color; // without a picture the tier's colour tells the items apart
        return;
    }
    auto sprite = Platform::UI::Sprite::Load(Data.Icon.Path);
    // A failed load clears the picture, so the sprite of the item shown before does not stay on
    // the card.
    IconImage->SourceImage = sprite ? sprite.Value() : nullptr;
    IconImage->Color = glm::vec4(1.0f); // a pooled card may still carry an earlier tier tint
}

void ShopContentListItemUI::ShowPrices() {
    if (CurrencyTextMesh) {
        CurrencyTextMesh->SetText(std::to_string(Data.Cost));
    }
    if (AdsTextMesh) {
        // Cost is a coin price in one text and a number of adverts in the other; both are written
        // whatever the CostType, and the list decides which block is visible.
        AdsTextMesh->SetText(fmt::format("{0}/{1}", Data.Paid, Data.Cost));
    }
}

void ShopContentListItemUI::ShowOwnership() {
    if (OwnedBlock) {
        OwnedBlock->SetActive(Data.Unlocked);
    }
    if (EquippedBlock) {
        // Equipped counts only together with Unlocked, so an item that is not owned never shows
        // the worn mark.
        EquippedBlock->SetActive(Data.Unlocked && Data.Equipped);
    }
}

void ShopContentListItemUI::ShowAdvertReady(bool lockedAdvertItem) {
    if (AdReady) {
        AdReady->changeBtnType(lockedAdvertItem);
    }
}
