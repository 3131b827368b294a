/*
 * Builds item cards from shop records at the end of a frame and keeps their colours in step with
 * the selection. Init stores the records in _fill, InitAfterFrame turns them into cards, and Items
 * then finds a card by item id. A filled _fill also marks a build still owed, which OnEnable picks
 * up.
 */
#include "ui/screens/shop/ContentListUI.h"

void ContentListUI::Init(std::vector<ShopContentListData> list) {
    SelectedId.clear();
    // Read before _fill is overwritten: with a build already owed, the waiting routine or the next
    // OnEnable takes the newer records.
    const bool building = _fill.has_value();
    _fill = std::move(list);
    if (!building && GetGameObject().ActiveInHierarchy()) {
        StartRoutine(InitAfterFrame());
    }
}

void ContentListUI::OnEnable() {
    if (_fill) {
        StartRoutine(InitAfterFrame());
    }
}

Platform::Routine ContentListUI::InitAfterFrame() {
    co_await Platform::WaitForEndOfFrame();
    // ForceClear or another routine may have emptied the fill during the wait.
    if (!_fill) {
        co_return;
    }
    const std::vector<ShopContentListData> list = std::move(*_fill);
    // Cleared before OnInit, so an Init made by a listener starts a new build.
    _fill.reset();
    Items.clear();
    InitList<ShopContentListData>(
        list,
        [this](const std::string& id, ShopContentListItemUI& card, const ShopContentListData& data) {
            Items[id] = &card;
            UpdateItem(id, data);
        },
        false);
    OnInit.Invoke();
    AfterInit();
}

void ContentListUI::ForceClear() {
    DisableAll();
    Items.clear();
    SelectedId.clear();
    _fill.reset(); // a fill not built yet is forgotten too: the shop closed before it came
}

ShopContentListItemUI* ContentListUI::CardOf(const std::string& id) const {
    const auto found = Items.find(id);
    return found != Items.end() ? found->second.Get() : nullptr;
}

void ContentListUI::UpdateItem(const std::string& id, const Change& change) {
    if (ShopContentListItemUI* card = CardOf(id)) {
        UpdateItem(id, change(card->Data));
    }
}

void ContentListUI::UpdateItems(const ChangeById& change) {
    for (const auto& [id, card] : Items) {
        if (card) {
            UpdateItem(id, change(id, card->Data));
        }
    }
}

void ContentListUI::SelectItem(const std::string& id) {
    // An id without a card is still stored and raised, with a default record.
    SelectedId = id;
    ShopContentListData selected;
    for (const auto& [cardId, card] : Items) {
        if (!card) {
            continue;
        }
        SetItemActive(*card, cardId == id, card->Data.Unlocked);
        if (cardId == id) {
            selected = card->Data;
        }
    }
    OnSelected.Invoke(id, selected);
}

void ContentListUI::SetItemActive(ShopContentListItemUI& card, bool active, bool bought) const {
    if (card.ButtonImage) {
        card.ButtonImage->Color = active ? _activeColor : bought ? _boughtColor : _inactiveColor;
    }
}
