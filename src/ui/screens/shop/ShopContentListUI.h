#pragma once

#include "platform/ui/ScrollRect.h"
#include "ui/screens/shop/ContentListUI.h"

/// The regular shop's cards of one category: every item, locked ones shown locked.
class ShopContentListUI final : public ContentListUI {
public:
    /// Real seconds after the list is shown before it scrolls to the new items.
    static constexpr double SCROLL_TO_NEW_DELAY_S = 0.15;

    Platform::Ref<Platform::UI::ScrollRect> _scrollView; ///< The scrolled rectangle.

    void UpdateItem(const std::string& id, const ShopContentListData& data) override;
    using ContentListUI::UpdateItem;
    /// An available card is selected; an owned one also raises OnClick (the shop then equips it).
    void OnButtonClick(const std::string& id) override;
    /// Brings the first run of cards marked new into view; without one the list stays where it is.
    void ScrollToNewItems();

protected:
    /// Each showing scrolls to the new items once its cards are there.
    void OnEnable() override;
    /// A hidden list starts at its beginning next time.
    void OnDisable() override;

private:
    Platform::Routine ScrollToNewItemsWhenShown();
};
