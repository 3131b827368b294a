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
    GetGameObject().SetActive(onSale);
    if (!onSale) {
        return;
    }
    SetShown(ActiveButton, data.CanBuy);
    SetShown(InActiveButton, !data.CanBuy);
    if (CurrencyTextMesh) {
        CurrencyTextMesh->SetText(std::to_string(data.Cost));
    }
    SetShown(CurrencyBlock, data.CostType == ContentDataCostType::Сurrency);
    if (AdsTextMesh) {
        AdsTextMesh->SetText(fmt::format("{0}/{1}", data.Paid, data.Cost));
    }
    SetShown(AdsBlock, data.CostType == ContentDataCostType::Ads);
}

void ShopGetMoneyUI::Awake() {
    if (CurrencyTextMesh) {
        _currencyTextTemplate = CurrencyTextMesh->Value;
    }
}

void ShopGetMoneyUI::SetCurrency(int amount) {
    if (CurrencyTextMesh) {
        CurrencyTextMesh->SetText(std::to_string(amount));
    }
}
