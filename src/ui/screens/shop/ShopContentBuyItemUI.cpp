/*
 * Drives two shop buttons, one that buys the selected item and one that grants coins. ShowFor
 * hides the whole button when the item is not for sale, and otherwise chooses its look and price.
 * SetCurrency writes an amount into the authored text, which KeepTemplate saves before it is first
 * overwritten.
 */
#include "ui/screens/shop/ShopContentBuyItemUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

#include <fmt/format.h>

REFLECT_COMPONENT(ShopContentBuyItemUI) {
    using B = ShopContentBuyItemUI;
    type.Field("ActiveButton", &B::ActiveButton)
        .Field("InActiveButton", &B::InActiveButton)
        .Field("Button", &B::Button)
        .Field("BuyButtonActive", &B::BuyButtonActive)
        .Field("CurrencyTextMesh", &B::CurrencyTextMesh)
        .Field("AdsTextMesh", &B::AdsTextMesh)
        .Field("CurrencyBlock", &B::CurrencyBlock)
        .Field("AdsBlock", &B::AdsBlock);
}

REFLECT_COMPONENT(ShopGetMoneyUI) {
    type.Field("Button", &ShopGetMoneyUI::Button)
        .Field("CurrencyTextMesh", &ShopGetMoneyUI::CurrencyTextMesh);
}

namespace {

void SetShown(const Platform::Ref<Platform::GameObject>& part, bool shown) {
    if (part) {
        part->SetActive(shown);
    }
}

} // namespace

void ShopContentBuyItemUI::ShowFor(const ShopContentListData& data) {
    const bool onSale = data.Available && !data.Unlocked;
    // Hiding the button returns early and leaves its parts as they were; the next item on sale
    // sets them again.
    GetGameObject().SetActive(onSale);
    if (!onSale) {
        return;
    }
    SetShown(ActiveButton, data.CanBuy);
    SetShown(InActiveButton, !data.CanBuy);
    if (CurrencyTextMesh) {
        CurrencyTextMesh->SetText(std::to_string(data.Cost));
    }
    // With CostType None both blocks are hidden, although both texts are still written.
    SetShown(CurrencyBlock, data.CostType == ContentDataCostType::Сurrency);
    if (AdsTextMesh) {
        AdsTextMesh->SetText(fmt::format("{0}/{1}", data.Paid, data.Cost));
    }
    SetShown(AdsBlock, data.CostType == ContentDataCostType::Ads);
}

void ShopGetMoneyUI::Awake() {
    KeepTemplate();
}

void ShopGetMoneyUI::KeepTemplate() {
    // Copied once only: after SetCurrency(50) the mesh reads "+50", and taking that as the
    // template would lose the "{0}" for the next amount.
    if (CurrencyTextMesh && !_templateKept) {
        _currencyTextTemplate = CurrencyTextMesh->Value;
        _templateKept = true;
    }
}

void ShopGetMoneyUI::SetCurrency(int amount) {
    if (!CurrencyTextMesh) {
        return;
    }
    // The shop sets the amount before its screen is first shown, that is before Awake.
    KeepTemplate();
    // An authored "+{0}" reads as coins to gain; a plain text is replaced by the amount.
    const bool isFormat = _currencyTextTemplate.find("{0}") != std::string::npos;
    // fmt::runtime is needed because the format is known only at run time; a malformed one throws
    // fmt::format_error.
    CurrencyTextMesh->SetText(isFormat ? fmt::format(fmt::runtime(_currencyTextTemplate), amount)
                                       : std::to_string(amount));
}
