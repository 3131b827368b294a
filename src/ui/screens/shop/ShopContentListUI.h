#pragma once

#include "ui/screens/shop/ContentListUI.h"

/// The regular shop's cards of one category: every item, locked ones shown locked.
class ShopContentListUI final : public ContentListUI {
public:
    void UpdateItem(const std::string& id, const ShopContentListData& data) override;
    using ContentListUI::UpdateItem;
    /// An available card is selected; an owned one also raises OnClick (the shop then equips it).
    void OnButtonClick(const std::string& id) override;
};
