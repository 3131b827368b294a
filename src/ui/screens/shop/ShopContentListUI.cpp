#include "ui/screens/shop/ShopContentListUI.h"

#include "platform/engine/TypeRegistry.h"

using Cost = ContentDataCostType;

REFLECT_COMPONENT(ShopContentListUI) {
    ReflectContentListFields(type);
}

void ShopContentListUI::UpdateItem(const std::string& /*id*/, const ShopContentListData& data) {
    ShopContentListItemUI* shown = CardOf(data.Id);
    if (shown == nullptr) {
        return;
    }
    ShopContentListItemUI& card = *shown;
    card.Data = data;
    card.Active = data.Available;
    card.ShowIcon(data.Available);
    card.ShowPrices();
    const bool forSale = data.Available && !data.Unlocked;
    ContentListUI::SetShown(card.CurrencyBlock.Get(), forSale && data.CostType == Cost::Сurrency);
    ContentListUI::SetShown(card.AdsBlock.Get(), forSale && data.CostType == Cost::Ads);
    ContentListUI::SetShown(card.VipGlow.Get(), data.Available && data.CostType == Cost::Ads);
    ContentListUI::SetShown(card.VIPImage.Get(), data.Available && data.CostType == Cost::Ads);
    ContentListUI::SetShown(card.LockBlock.Get(), !data.Available);
    ContentListUI::SetShown(card.AlertBlock.Get(), data.Alert);
    ContentListUI::SetShown(card.BuyButton.Get(), false);
}

void ShopContentListUI::OnButtonClick(const std::string& id) {
    const ShopContentListItemUI* card = CardOf(id);
    if (card == nullptr || !card->Data.Available) {
        return;
    }
    SelectItem(id);
    if (card->Data.Unlocked) {
        OnClick.Invoke(id);
    }
}
