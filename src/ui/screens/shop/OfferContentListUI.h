#pragma once

#include "ui/screens/shop/ContentListUI.h"

/// The offer's cards: only the items offered now, each with its own buy button.
class OfferContentListUI final : public ContentListUI {
public:
    Multicast<std::string> OnItemBuyButton; ///< A card's buy button was pressed.
    /// Asked after each fill: the shop refreshes what can be paid.
    std::function<void()> OnItemsBuilt;

    void UpdateItem(const std::string& id, const ShopContentListData& data) override;
    using ContentListUI::UpdateItem;
    /// A card's own press does nothing: the buy button buys.
    void OnButtonClick(const std::string& id) override;

protected:
    void AfterInit() override;
};
