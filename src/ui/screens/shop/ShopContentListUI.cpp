/*
 * Updates the regular shop's cards, handles presses on them and scrolls to items marked new.
 * UpdateItem copies the data into the card first, because the card's own methods read it from
 * there. When the list is shown, a routine waits until the cards are filled before
 * ScrollToNewItems measures them; hiding the list resets the scroll position.
 */
#include "ui/screens/shop/ShopContentListUI.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

using Cost = ContentDataCostType;

REFLECT_COMPONENT(ShopContentListUI) {
    ReflectContentListFields(type);
    type.Field("_scrollView", &ShopContentListUI::_scrollView);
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
    card.ShowAdvertReady(forSale && data.CostType == Cost::Ads);
    // Unlike the price, the VIP marks ignore Unlocked: an owned advert item loses its AdsBlock but
    // keeps its glow.
    ContentListUI::SetShown(card.VipGlow.Get(), data.Available && data.CostType == Cost::Ads);
    ContentListUI::SetShown(card.VIPImage.Get(), data.Available && data.CostType == Cost::Ads);
    ContentListUI::SetShown(card.LockBlock.Get(), !data.Available);
    ContentListUI::SetShown(card.AlertBlock.Get(), data.Alert);
    ContentListUI::SetShown(card.BuyButton.Get(), false);
    card.ShowOwnership();
    ShowSelection(card);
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

void ShopContentListUI::OnEnable() {
    ContentListUI::OnEnable();
    StartRoutine(ScrollToNewItemsWhenShown());
}

void ShopContentListUI::OnDisable() {
    if (_scrollView && _scrollView->Content) {
        // Movement is stopped first, so leftover scrolling does not shift the content after it is
        // put back.
        _scrollView->StopMovement();
        _scrollView->Content->AnchoredPosition = glm::vec2(0.0f);
        _scrollView->Content->Recalculate();
    }
}

Platform::Routine ShopContentListUI::ScrollToNewItemsWhenShown() {
    co_await Platform::WaitForSecondsRealtime(SCROLL_TO_NEW_DELAY_S);
    // A list shown empty is filled a frame or two later, however slow those frames are.
    co_await Platform::WaitWhile([this] { return Filling() || Items.empty(); });
    ScrollToNewItems();
}

void ShopContentListUI::ScrollToNewItems() {
    auto* grid = GetComponent<Platform::UI::GridLayoutGroup>();
    if (!_scrollView || !_scrollView->Content || grid == nullptr) {
        return;
    }
    // The first run of marked cards, by place in the grid (the rows the player sees).
    int shown = 0;
    int first = -1;
    int last = -1;
    for (const Platform::Ref<ShopContentListItemUI>& card : _items) {
        // Hidden spare copies are not counted, so first and last are places among the visible
        // cards, not indexes into _items.
        if (!card || !card->GetGameObject().ActiveSelf()) {
            continue;
        }
        const bool marked = card->AlertBlock && card->AlertBlock->ActiveSelf();
        // With marks at places 2, 3 and 5, first becomes 2 and last 3; place 5 fails last == shown
        // - 1, so the run ends at 3.
        if (marked && first < 0) {
            first = shown;
            last = shown;
        } else if (marked && last == shown - 1) {
            last = shown;
        }
        ++shown;
    }
    if (first < 0) {
        return;
    }
    // The grid scrolls vertically: the run's last row is brought up into the view, but never so far
    // that its first row leaves it at the top.
    const int columns = std::max(1, std::min(shown, grid->Columns(shown)));
    const float rowStep = grid->CellSize.y + grid->Spacing.y;
    // Integer division turns a place into its row. With 3 columns, a row step of 110, cells 100
    // high, no padding and a view of 300, places 6 to 10 cover rows 2 and 3: firstRowAtTop is 220,
    // lastBottom is 430, and the smaller of 130 and 220 gives an offset of 130 before clamping.
    const float firstRowAtTop = static_cast<float>(first / columns) * rowStep;
    const float lastBottom =
        grid->Padding.z + static_cast<float>(last / columns) * rowStep + grid->CellSize.y + grid->Padding.w;
    const float view = _scrollView->ViewBounds().Size.y;
    // Kept at 0 or more because std::clamp needs an upper bound not below the lower one; a grid
    // shorter than the view then gets offset 0.
    const float hidden = std::max(0.0f, grid->PreferredSize().y - view);
    const float offset = std::clamp(std::min(lastBottom - view, firstRowAtTop), 0.0f, hidden);
    _scrollView->StopMovement();
    _scrollView->Content->AnchoredPosition.y = offset;
    _scrollView->Content->Recalculate();
}
