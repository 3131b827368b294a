/*
 * Runs a visit to the shop, from wiring the buttons to cleaning up at the close. OpenShop
 * subscribes to the list in use and loads the shop scene; then InitShop builds the tabs, the tabs'
 * init event fills the cards, and the cards' init event selects one, which drives the preview and
 * the buy button. A purchase goes through BuyContent and comes back to callbacks that refresh the
 * cards and replay the last selection. _isOffer picks the list and the get-coins button
 * throughout, so it has to keep its value until HideShopUI has cleared that list.
 */
#include "economy/ContentSingleton.h"
#include "economy/ShopConfig.h"
#include "economy/ShopService.h"
#include "economy/ShopUtils.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "frame/IFeedbackService.h"
#include "frame/IRenderBoxes.h"
#include "frame/ISceneService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "integration/AnalyticsEvents.h"
#include "integration/SdkController.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"
#include "platform/engine/Routine.h"
#include "platform/render/Texture.h"

#include "ui/UIController.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/shop/ShopUI.h"

#include <algorithm>

namespace Norvo::Engine {

namespace {

// The screen is looked up by its exact type, and the static_cast relies on the map holding a
// ShopUI under that key. Null is a normal answer, which the callers that can run without a screen
// test for.
ShopUI* Screen() {
    // Asked while the screens are still being built too (the HUD asks whether the shop can open).
    const auto& screens = UIController::Screens();
    const auto found = screens.find(typeid(ShopUI));
    return found != screens.end() ? static_cast<ShopUI*>(found->second.Get()) : nullptr;
}

void Haptic(FeedbackHapticTypes type) {
    if (IFeedbackService* feedback = Services::Feedback()) {
        feedback->Haptic(type);
    }
}

void ShowCoins(bool shown) {
    IUIController* ui = Services::UI();
    if (CoinsUI* coins = ui != nullptr ? ui->Get<CoinsUI>() : nullptr) {
        coins->SetActive(shown);
    }
}

} // namespace

void ShopService::Start() {
    StartRoutine(WireScreen());
}

Platform::Routine ShopService::WireScreen() {
    // The UI controller builds its screens on the frame it is created.
    co_await Platform::NextFrame();
    ShopUI* screen = Screen();
    if (screen == nullptr) {
        co_return; // a services scene without the UI (tests): the shop is rules only
    }
    // Both buttons lead to one handler, which tells the offer from the regular shop by _isOffer; a
    // missing button is skipped.
    for (Platform::UI::Button* close : {screen->ShopCloseButton.Get(), screen->OfferCloseButton.Get()}) {
        if (close != nullptr) {
            close->OnClick.AddListener([this] { OnShopCloseButton(); });
        }
    }
    // These listeners are added once at start, unlike the three OpenShop adds for each visit and
    // OnShopCloseButton removes again.
    if (screen->CategoryListUI) {
        screen->CategoryListUI->OnInit.Add([this] { OnCategoryListInit(); });
        screen->CategoryListUI->OnClick.Add([this](const std::string& id) { FillContent(id); });
    }
    if (screen->OfferContentListUI) {
        screen->OfferContentListUI->OnItemBuyButton.Add(
            [this](const std::string& id) { OnContentItemBuyButton(id); });
        // Built, the offer's cards learn what can be paid, and the get-coins button whether it is needed.
        screen->OfferContentListUI->OnItemsBuilt = [this] { UpdateItems(); };
    }
}

// Tests the same two things as OpenShop, which goes straight to closing when either is missing.
bool ShopService::CanOpenShop() const {
    return Screen() != nullptr && Services::Scene() != nullptr;
}

// Null without a screen, which is why callers that test the result may use Screen() afterwards
// without testing it too.
ContentListUI* ShopService::CurrentList() const {
    ShopUI* screen = Screen();
    if (screen == nullptr) {
        return nullptr;
    }
    return _isOffer ? static_cast<ContentListUI*>(screen->OfferContentListUI.Get())
                    : static_cast<ContentListUI*>(screen->ShopContentListUI.Get());
}

ShopGetMoneyUI* ShopService::GetMoneyButton() const {
    ShopUI* screen = Screen();
    if (screen == nullptr) {
        return nullptr;
    }
    return _isOffer ? screen->OfferGetMoneyButton.Get() : screen->ShopGetMoneyButton.Get();
}

void ShopService::OpenShop(bool isOffer, bool loadLastScene) {
    // Set before anything else, since GetMoneyButton, CurrentList and even the early close below
    // read it.
    _isOffer = isOffer;
    ShopUI* screen = Screen();
    ISceneService* scenes = Services::Scene();
    if (screen == nullptr || scenes == nullptr) {
        // Nothing to show it on: the offered items stay available and marked new, and whoever
        // opened the shop goes on.
        Debug::Log(std::string("the ") + (isOffer ? "offer" : "shop") + " has no screen; it closes at once");
        OnShopCloseButton();
        return;
    }
    if (screen->OfferContentObject) {
        screen->OfferContentObject->SetActive(isOffer);
    }
    if (screen->ShopContentObject) {
        screen->ShopContentObject->SetActive(!isOffer);
    }
    if (ShopGetMoneyUI* money = GetMoneyButton()) {
        money->SetCurrency(Configs::Game.Get().AddCoinsRewardAmount);
    }
    ContentListUI* list = CurrentList();
    // The order matters: OnShopCloseButton removes these by position, 0 for OnInit, 1 for
    // OnSelected and 2 for OnClick. A change here has to be made there too.
    _listSubscriptions = {
        list->OnInit.Add([this] { OnContentListInit(); }),
        static_cast<int>(list->OnSelected.Add([this](const std::string& id, const ShopContentListData& data) {
            OnContentListItemSelected(id, data);
        })),
        list->OnClick.Add([this](const std::string& id) { OnContentListClick(id); })};
    // Read before the load below, while the scene to go back to is still the current one. -1 means
    // there is no way back to load, and closing then only hides the screen.
    _lastSceneIndex = loadLastScene ? scenes->BuildIndex() : -1;
    // Added before the load starts so that its end cannot be missed, and only once so that later
    // scene loads do not show the shop again.
    ServicesEvents::OnSceneLoaded.AddOnce([this] { ShowShop(); });
    if (!Stored().ShopHasOpened) {
        Stored().ShopHasOpened = true;
        Norvo::Storage::Storage::Save();
    }
    StartRoutine(scenes->LoadScene(EngineConstants::SHOP_INDEX, false, false));
    SdkController::OpenYsAdWhenRead(false);
}

void ShopService::ShowShop() {
    InitShop(Configs::Shop.Get().PlayerSkinTypes);
}

void ShopService::InitShop(const std::vector<ContentTypeId>& types) {
    ShopUI* screen = Screen();
    // An empty type list has to stop here: OnCategoryListInit takes the front of the configured
    // types, the same list ShowShop passes in.
    if (screen == nullptr || types.empty()) {
        Debug::LogError("the shop has no screen or no categories to show");
        return;
    }
    IShopRenderBox* box = Services::ShopRenderBox();
    if (screen->RenderBoxRawImage) {
        screen->RenderBoxRawImage->GetGameObject().SetActive(box != nullptr); // no box: no blank picture
    }
    if (box != nullptr) {
        box->Clear();
        box->SetActive(true);
        // A shared_ptr made from an empty owner counts no references and frees nothing, so
        // dropping it from the picture leaves the texture alone.
        if (screen->RenderBoxRawImage) {
            // The box owns its texture and outlives the screen's look at it.
            screen->RenderBoxRawImage->Texture =
                std::shared_ptr<Platform::Texture>(std::shared_ptr<void>(), box->Texture());
        }
    }
    // No card is selected yet, so the button has no item to sell.
    if (screen->BuyButton) {
        screen->BuyButton->GetGameObject().SetActive(false);
    }
    screen->CategoryListUI->ForceClear();
    CurrentList()->ForceClear();
    screen->SetActive(true);
    ShowCoins(true);
    // Added before the tabs are built below, because building them leads through
    // OnCategoryListInit and FillContent to this event. It runs once, so switching tabs does not
    // report the rewards again.
    CurrentList()->OnInit.AddOnce([this] {
        AnalyticsEvents::TrackCoinsRewardShown();
        ContentListUI* list = CurrentList();
        // Only a card in use whose item is not owned and costs adverts counts; one such card is
        // enough for a single report.
        const bool advertItem = std::any_of(list->Items.begin(), list->Items.end(), [](const auto& entry) {
            return entry.second && entry.second->Active && !entry.second->Data.Unlocked &&
                   entry.second->Data.CostType == ContentDataCostType::Ads;
        });
        if (advertItem) {
            AnalyticsEvents::TrackItemRewardShown();
        }
    });
    screen->CategoryListUI->Init(GetShopCategories(types), "");
}

void ShopService::OnCategoryListInit() {
    ShopCategoryListUI& tabs = *Screen()->CategoryListUI;
    std::string id = tabs.SelectedId;
    // With nothing selected the first configured type is taken; without any tabs the id stays
    // empty.
    if (id.empty() && !tabs._tabs.empty()) {
        id = Configs::Shop.Get().PlayerSkinTypes.front().Id;
    }
    tabs.SelectItem(id);
    // Read again after SelectItem, so the cards follow the tab that is really selected and not the
    // one asked for.
    if (!tabs.SelectedId.empty()) {
        FillContent(tabs.SelectedId);
    }
}

void ShopService::FillContent(const std::string& typeId) {
    if (ContentListUI* list = CurrentList()) {
        list->Init(GetShopContent(typeId));
    }
}

void ShopService::OnContentListInit() {
    const std::string& typeId = Screen()->CategoryListUI->SelectedId;
    // Takes the stored item, else the type's first item owned from the start; with neither, no
    // card is selected.
    std::optional<std::string> selected = GetInventoryData(typeId);
    if (!selected) {
        if (const ContentData* first = ContentSingleton::GetFirstUnlockedDataByType(typeId)) {
            selected = first->Id;
        }
    }
    if (selected) {
        CurrentList()->SelectItem(*selected);
    }
}

void ShopService::OnContentListItemSelected(const std::string& id, const ShopContentListData& data) {
    _lastSelectedID = id;
    _lastSelectedData = data;
    ShopUI& screen = *Screen();
    const std::string& typeId = screen.CategoryListUI->SelectedId;
    if (IsPlayerSkin(typeId) && !IsPersonalization(typeId)) {
        // SelectLastContent replays the same id after each refresh. Without this test every replay
        // would drop in a new character and cut off the bounce of the old one.
        if (id != _lastSelectedId) {
            _lastSelectedId = id;
            ShowPreview(id);
        }
        // Clears the mark on the card only; the stored mark stays until the item is bought or the
        // regular shop closes. In an offer the mark says the item is offered, so it has to stay.
        if (!_isOffer && data.Alert) {
            CurrentList()->UpdateItem(id, [](const ShopContentListData& card) {
                ShopContentListData cleared = card;
                cleared.Alert = false;
                return cleared;
            });
        }
        if (ShopContentBuyItemUI* buy = screen.BuyButton.Get()) {
            buy->ShowFor(data);
            if (buy->Button) {
                // Each selection and each replay comes through here, so the old listener goes
                // first: after three selections one press would otherwise buy three times.
                buy->Button->OnClick.RemoveAllListeners();
                buy->Button->OnClick.AddListener([this, id] {
                    OnContentItemBuyButton(id);
                    SelectLastContent();
                });
            }
        }
    }
    Haptic(FeedbackHapticTypes::LightImpact);
}

void ShopService::OnContentListClick(const std::string& id) {
    const ContentData* item = ContentSingleton::GetContentDataById(id);
    if (item == nullptr) {
        return;
    }
    // A group is worn through its members: each is stored for its own type and that type's tab
    // gets a new icon, while the group's own id is not stored. A member missing from the catalogue
    // is skipped.
    if (item->DataType == ContentDataType::Group) {
        for (const ContentDataId& memberId : item->Group) {
            if (const ContentData* member = ContentSingleton::GetContentDataById(memberId.Id)) {
                SetInventory(member->Type, member->Id);
                UpdateCategoryIcon(member->Type);
            }
        }
    } else {
        SetInventory(item->Type, item->Id);
    }
    UpdateCategoryIcon(item->Type);
    ShowEquipped();
    BounceItemObject();
}

// Goes over all cards and not just the clicked one, because the item worn before has to lose its
// mark.
void ShopService::ShowEquipped() {
    if (ContentListUI* list = CurrentList()) {
        list->UpdateItems([this](const std::string& id, const ShopContentListData& card) {
            ShopContentListData changed = card;
            const ContentData* item = ContentSingleton::GetContentDataById(id);
            changed.Equipped = item != nullptr && IsEquipped(*item);
            return changed;
        });
    }
}

void ShopService::UpdateCategoryIcon(const std::string& typeId) {
    ShopUI* screen = Screen();
    const ContentType* type = ContentSingleton::GetContentTypeById(typeId);
    if (screen != nullptr && screen->CategoryListUI && type != nullptr) {
        screen->CategoryListUI->UpdateIcon(typeId, CategoryIcon(*type));
    }
}

void ShopService::OnContentItemBuyButton(const std::string& id) {
    BuyContent(
        id, [this, id] { OnItemBought(id); },
        [this, id] {
            // Cuts off the fraction as ContentRecord does, so 1.8 shows as 1 here too.
            const int paid = static_cast<int>(ShopUtils::GetState(id).Paid);
            CurrentList()->UpdateItem(id, [paid](const ShopContentListData& card) {
                ShopContentListData changed = card;
                changed.Paid = paid;
                return changed;
            });
            UpdateItems();
        });
    // Runs without waiting for either callback; a refused purchase calls neither, so this is the
    // refresh it gets.
    UpdateItems();
}

void ShopService::OnItemBought(const std::string& id) {
    if (const ContentData* item = ContentSingleton::GetContentDataById(id)) {
        UpdateCategoryIcon(item->Type);
    }
    ContentListUI* list = CurrentList();
    // Only ownership is set here; UpdateItems below works out CanBuy and Equipped for every card.
    list->UpdateItem(id, [](const ShopContentListData& card) {
        ShopContentListData owned = card;
        owned.Unlocked = true;
        return owned;
    });
    // A bought item is no longer new; the record is saved here only if a mark was really removed.
    std::vector<std::string>& marked = Stored().ContentNotificationsList;
    if (std::erase(marked, id) > 0) {
        Norvo::Storage::Storage::Save();
    }
    UpdateItems();
    // Selected after the refresh, so the selection carries the card's new state, and before the
    // cheer, so the confetti and the bounce find the bought item in the preview.
    list->SelectItem(id);
    Haptic(FeedbackHapticTypes::HeavyImpact);
    CelebratePurchase();
}

void ShopService::UpdateItems() {
    ContentListUI* list = CurrentList();
    if (list == nullptr || !Screen()->ActiveSelf()) {
        return;
    }
    // Decides whether an offer shows the get-coins button: an offered card at 500 coins with 300
    // in hand turns it on, while an unmarked card that is too dear does not.
    bool someCannot = false;
    list->UpdateItems([this, &someCannot](const std::string& id, const ShopContentListData& card) {
        ShopContentListData changed = card;
        const ContentData* item = ContentSingleton::GetContentDataById(id);
        changed.CanBuy = item != nullptr && CanBuy(*item);
        changed.Equipped = item != nullptr && IsEquipped(*item); // a purchase also dresses the player
        // The offer shows only the items it offers: the rest of the category cannot ask for coins.
        someCannot = someCannot || (changed.Alert && !changed.CanBuy);
        return changed;
    });
    if (_isOffer) {
        if (ShopGetMoneyUI* money = GetMoneyButton()) {
            money->GetGameObject().SetActive(someCannot);
        }
    }
    // Replays the selection so that the buy button gets the refreshed card.
    SelectLastContent();
}

void ShopService::SelectLastContent() {
    ContentListUI* list = CurrentList();
    if (list == nullptr || _lastSelectedID.empty() || !Screen()->ActiveSelf()) {
        return;
    }
    // The card's present record is better than the saved copy, which serves when the list has no
    // such card. The count comes first because operator[] would add an empty entry for an unknown
    // id.
    if (const ShopContentListItemUI* card =
            list->Items.count(_lastSelectedID) ? list->Items[_lastSelectedID].Get() : nullptr) {
        _lastSelectedData = card->Data;
    }
    // The callee first assigns these two members from its arguments, which here are the members
    // themselves, so that step changes nothing.
    OnContentListItemSelected(_lastSelectedID, _lastSelectedData);
}

void ShopService::OnShopCloseButton() {
    if (_closing) {
        return; // a second press while the way back loads
    }
    ShopUI* screen = Screen();
    // False when OpenShop found no screen or scene service; then only the lists are cleared and
    // the listeners told.
    const bool shown = screen != nullptr && screen->ActiveSelf();
    if (shown) {
        // Stays set until HideShopUI has run, which may be a whole scene load later.
        _closing = true;
        if (_isOffer) {
            // Has to come before HideShopUI, which clears the cards this report reads.
            ReportItemsLeftBehind();
        } else {
            SdkController::OpenYsAdWhenRead(true);
        }
        ContentListUI* list = CurrentList();
        // Left in place, these would pile up: the next visit to the same list would handle each
        // event twice. A missing id is passed as -1.
        list->OnInit.Remove(_listSubscriptions.size() > 0 ? _listSubscriptions[0] : -1);
        list->OnSelected.Remove(_listSubscriptions.size() > 1 ? _listSubscriptions[1] : -1);
        list->OnClick.Remove(_listSubscriptions.size() > 2 ? _listSubscriptions[2] : -1);
        _listSubscriptions.clear();
        ISceneService* scenes = Services::Scene();
        // With no scene to return to the screen goes at once; otherwise it stays up until the
        // other scene has loaded.
        if (_lastSceneIndex == -1 || scenes == nullptr) {
            HideShopUI();
        } else {
            ServicesEvents::OnSceneLoaded.AddOnce([this] { HideShopUI(); });
            StartRoutine(scenes->LoadScene(_lastSceneIndex, true, false));
        }
        if (IShopRenderBox* box = Services::ShopRenderBox()) {
            box->Clear();
            box->SetActive(false);
        }
    }
    if (!_isOffer) {
        Stored().ContentNotificationsList.clear();
        Norvo::Storage::Storage::Save();
    }
    // Emptied before the listeners run, so an offer that one of them puts together is not wiped
    // afterwards. Forgetting the previewed id also makes the next visit build its character again,
    // even for the same item.
    _offerContentList.clear();
    _lastSelectedID.clear();
    _lastSelectedId.clear();
    _onShopClosed.Invoke();
}

void ShopService::ReportItemsLeftBehind() const {
    for (const auto& [id, card] : CurrentList()->Items) {
        // Leaves out empty slots, cards not in use, owned items and items without a shop entry in
        // the stored record.
        if (!card || !card->Active || ShopUtils::IsUnlocked(id) || !Stored().Shop.ContainsKey(id)) {
            continue;
        }
        const ContentData* item = ContentSingleton::GetContentDataById(id);
        // Anything above zero means an advert already counted towards the item, so it is not
        // reported as a loss.
        if (item != nullptr && ShopUtils::GetState(id).Paid <= 0.0f) {
            AnalyticsEvents::TrackItemRewardLoss(AnalyticsOf(*item, GetRemoteData(*item)));
        }
    }
}

void ShopService::HideShopUI() {
    // Reset before the screen is tested, so that a missing screen cannot leave the close button
    // blocked.
    _closing = false;
    ShopUI* screen = Screen();
    if (screen == nullptr) {
        return;
    }
    screen->CategoryListUI->ForceClear();
    CurrentList()->ForceClear();
    screen->SetActive(false);
}

} // namespace Norvo::Engine
