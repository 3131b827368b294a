/*
 * Fills the offer's cards: each record decides which parts of its card are visible and which id
 * its buy button reports. The base list calls UpdateItem while building and again for later
 * changes, so it must give the right result on a card already in use.
 */
#include "ui/screens/shop/OfferContentListUI.h"

#include "frame/Debug.h"
#include "platform/engine/TypeRegistry.h"

using Cost = ContentDataCostType;

REFLECT_COMPONENT(OfferContentListUI) {
    ReflectContentListFields(type);
}

void OfferContentListUI::UpdateItem(const std::string& /*id*/, const ShopContentListData& data) {
    ShopContentListItemUI* shown = CardOf(data.Id);
    if (shown == nullptr) {
        return;
    }
    ShopContentListItemUI& card = *shown;
    // Compared before card.Data is replaced below. A card reused for another item drops the old
    // listener, so a press reports one id; an update of the same item keeps its listener.
    if (card.BuyButton && card.Data.Id != data.Id) {
        card.BuyButton->OnClick.RemoveAllListeners();
        card.BuyButton->OnClick.AddListener([this, id = data.Id] { OnItemBuyButton.Invoke(id); });
    }
    card.Data = data;
    card.Active = data.Available && data.Alert;
    // Only the items offered now are shown.
    card.GetGameObject().SetActive(data.Alert);
    card.ShowIcon(data.Available);
    card.ShowPrices();
    // An available, locked item priced in currency shows its buy button and currency block; once
    // unlocked it loses both.
    const bool forSale = data.Available && !data.Unlocked;
    ContentListUI::SetShown(card.BuyButton.Get(), forSale);
    ContentListUI::SetShown(card.BuyButtonActive.Get(), data.CanBuy);
    ContentListUI::SetShown(card.BuyButtonInActive.Get(), !data.CanBuy);
    ContentListUI::SetShown(card.CurrencyBlock.Get(), forSale && data.CostType == Cost::Сurrency);
    ContentListUI::SetShown(card.AdsBlock.Get(), !data.Unlocked && data.CostType == Cost::Ads);
    card.ShowAdvertReady(card.Active && !data.Unlocked && data.CostType == Cost::Ads);
    ContentListUI::SetShown(card.VipGlow.Get(), data.CostType == Cost::Ads);
    ContentListUI::SetShown(card.VIPImage.Get(), data.CostType == Cost::Ads);
    ContentListUI::SetShown(card.LockBlock.Get(), false);
    ContentListUI::SetShown(card.AlertBlock.Get(), false);
    card.ShowOwnership();
    ShowSelection(card);
}

void OfferContentListUI::OnButtonClick(const std::string& id) {
    if (const ShopContentListItemUI* card = CardOf(id); card != nullptr && !card->Data.Available) {
        Debug::Log("222222222");
    }
}

void OfferContentListUI::AfterInit() {
    // Calling an empty std::function would throw, so the callback may be left unset.
    if (OnItemsBuilt) {
        OnItemsBuilt();
    }
}
