/*
 * Sells and unlocks catalogue items and records which one is in use for each content type.
 * BuyContent gets the price from GetRemoteData, where a remote record takes precedence over the
 * catalogue, and picks the way to pay; a completed purchase ends in Bought, which unlocks the
 * item, puts it in use and then calls back. Coins, inventory and shown promotions live in the
 * shared stored record, not in the service. Awake makes the service reachable through Instance and
 * Services, and OnDestroy withdraws it.
 */
#include "economy/ShopService.h"

#include "economy/ContentSingleton.h"
#include "economy/ShopConfig.h"
#include "economy/ShopUtils.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "integration/AnalyticsEvents.h"
#include "integration/EventContrl.h"
#include "integration/SDKUseUI.h"
#include "integration/SdkController.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "persistence/Stored.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/coins/CoinsUI.h"

#include <algorithm>
#include <climits>

namespace Norvo::Engine {

namespace {

const ::Platform::TypeRegistrar<ShopService> registrar("ShopService", nullptr);

bool HoldsType(const std::vector<ContentTypeId>& types, const std::string& typeId) {
    return std::any_of(types.begin(), types.end(),
                       [&](const ContentTypeId& type) { return type.Id == typeId; });
}

// Counted afresh over the whole catalogue, so timing matters: both paid purchases call it before
// Bought unlocks the new item.
int OwnedCount() {
    const auto items = ContentSingleton::Data();
    return static_cast<int>(std::count_if(
        items.begin(), items.end(), [](const ContentData& item) { return ShopUtils::IsUnlocked(item.Id); }));
}

// Changes only the number on screen; the stored coins are charged in PayInCoins. Without a UI or a
// coin panel nothing happens.
void LowerShownCoins(int amount) {
    IUIController* ui = Services::UI();
    CoinsUI* coins = ui != nullptr ? ui->Get<CoinsUI>() : nullptr;
    if (coins != nullptr) {
        coins->SetCoins(coins->Coins() - amount);
    }
}

} // namespace

AnalyticsItem ShopService::AnalyticsOf(const ContentData& item, const RemoteContentData& price) {
    return {.Name = item.Name,
            .Cost = static_cast<float>(price.Cost),
            .CostType = price.CostType,
            .OwnedCount = OwnedCount()};
}

void ShopService::Awake() {
    GameEventsListener::Awake();
    Instance = this;
    Services::Register<IShopService>(this);
    _offerContentList.clear();
    // When either check holds, every Awake marks the whole catalogue as unlocked in the stored
    // record and saves it.
    if (SDKUseUI::IsChannel() || SDKUseUI::IsCommon()) {
        OnUnlockAllButton();
    }
}

void ShopService::OnDisable() {
    _offerContentList.clear();
}

void ShopService::OnDestroy() {
    // A newer instance may have taken the slot in its own Awake, and must not be cleared by the
    // older one's end.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IShopService>(this);
    GameEventsListener::OnDestroy();
}

bool ShopService::GetLockedItem(ContentDataCostType costType, std::string& id) {
    const ContentData* best = nullptr;
    int bestRating = INT_MIN;
    for (const ContentData& item : ContentSingleton::Data()) {
        // The catalogue's cost type picks the list; a remote record only reorders it.
        if (item.CostType != costType || ShopUtils::IsUnlocked(item.Id) || ShopUtils::IsAvaible(item.Id)) {
            continue;
        }
        const int rating = GetRemoteData(item).Rating;
        // The strict comparison keeps the earlier item on a tie: ratings 3, 5, 5 pick the second.
        // The null test lets an item rated INT_MIN still be chosen.
        if (best == nullptr || rating > bestRating) {
            best = &item;
            bestRating = rating;
        }
    }
    id = best != nullptr ? best->Id : std::string();
    return best != nullptr;
}

bool ShopService::GetItem(const std::string& itemId, const ContentData*& data) {
    data = ContentSingleton::GetContentDataById(itemId);
    return data != nullptr;
}

// A group is unlocked along with its members, but only the members go into the inventory.
// Expansion is one level deep: a member that is itself a group is handled like a plain item. With
// setInventory, items of the same type replace one another, so the last in order stays in use.
void ShopService::UnlockItem(bool setInventory, const std::vector<const ContentData*>& dataArray) {
    for (const ContentData* item : dataArray) {
        if (item == nullptr) {
            continue;
        }
        ShopUtils::Unlock(item->Id);
        if (item->DataType != ContentDataType::Group) {
            if (setInventory) {
                SetInventory(item->Type, item->Id);
            }
            continue;
        }
        for (const ContentDataId& memberId : item->Group) {
            const ContentData* member = ContentSingleton::GetContentDataById(memberId.Id);
            if (member == nullptr) {
                Debug::LogError("group \"" + item->Name + "\" lists \"" + memberId.Id +
                                "\", which is no item");
                continue;
            }
            ShopUtils::Unlock(member->Id);
            if (setInventory) {
                SetInventory(member->Type, member->Id);
            }
        }
    }
}

bool ShopService::IsPersonalization(const std::string& typeId) const {
    return HoldsType(Configs::Shop.Get().ShopPersonalizationTypes, typeId);
}

// Calls bought once the item is unlocked, and update only when a watched advert leaves more to
// pay. An unknown, already owned or unaffordable item triggers neither.
void ShopService::BuyContent(const std::string& dataId, std::function<void()> bought,
                             std::function<void()> update) {
    const ContentData* item = ContentSingleton::GetContentDataById(dataId);
    if (item == nullptr) {
        Debug::LogError("nothing to buy: \"" + dataId + "\" is no catalogue item");
        return;
    }
    if (ShopUtils::IsUnlocked(item->Id)) {
        return; // a second press on an item it already owns pays nothing
    }
    // Taken once as a copy, so the choice of payment, the charge and the analytics all use the
    // same figures.
    const RemoteContentData price = GetRemoteData(*item);
    switch (price.CostType) {
    case ContentDataCostType::Ads:
        PayByAdvert(*item, price, std::move(bought), std::move(update));
        return;
    case ContentDataCostType::Сurrency:
        if (PayInCoins(*item, price)) {
            Bought(*item, bought);
        }
        return;
    case ContentDataCostType::None:
        Bought(*item, bought);
        return;
    case ContentDataCostType::IAP:
        return; // no way to pay it in the game: prizes only
    }
}

void ShopService::PayByAdvert(const ContentData& item, const RemoteContentData& price,
                              std::function<void()> bought, std::function<void()> update) {
    // The callback may run after this call has returned, so it keeps the id and looks the item up
    // again instead of holding the reference. It also holds this, so the service must still exist
    // by then.
    const std::string id = item.Id;
    SdkController::creatVideoAD(
        SKIN_ADVERT_PLACE, [this, id, price, bought = std::move(bought), update = std::move(update)] {
            const ContentData* paidFor = ContentSingleton::GetContentDataById(id);
            if (paidFor == nullptr || ShopUtils::IsUnlocked(id)) {
                return; // a second press's advert after the first one paid it off buys nothing more
            }
            const float paid = ShopUtils::Paid(id, 1.0f);
            // The returned amount is compared in whole adverts: with a price of 3, results of 1
            // and 2 call update, and 3 goes on to the purchase.
            if (RoundToEven(paid) < price.Cost) {
                if (update) {
                    update();
                }
                return;
            }
            AnalyticsEvents::TrackItemBought(AnalyticsOf(*paidFor, price), Stored().Coins);
            Bought(*paidFor, bought);
        });
}

bool ShopService::PayInCoins(const ContentData& item, const RemoteContentData& price) {
    StorageData& stored = Stored();
    // Without this test a negative price would pass the balance check and add coins: 100 less -20
    // is 120.
    if (price.Cost < 0) {
        Debug::LogError("\"" + item.Name + "\" has a negative price; it is not sold");
        return false;
    }
    if (stored.Coins < price.Cost) {
        return false;
    }
    // Reported before the subtraction, so the analytics receive the balance from before the
    // payment.
    AnalyticsEvents::TrackItemBought(AnalyticsOf(item, price), stored.Coins);
    // Nothing is saved here; the caller must go on to Bought for the payment to be stored with the
    // unlock.
    stored.Coins -= price.Cost;
    LowerShownCoins(price.Cost);
    return true;
}

void ShopService::Bought(const ContentData& item, const std::function<void()>& bought) {
    // The unlock saves the record (and the coins paid) before anything shows the item as owned.
    UnlockItem(true, {&item});
    if (bought) {
        bought();
    }
}

// Only a coin price can give false; any other cost type is answered without looking at the
// balance.
bool ShopService::CanBuy(const ContentData& data) const {
    const RemoteContentData price = GetRemoteData(data);
    if (price.CostType != ContentDataCostType::Сurrency) {
        return true;
    }
    const StorageData& stored = Stored();
    // Episode coins count too: 80 stored and 30 from the episode cover a price of 100. Widening
    // before the addition keeps large balances from overflowing.
    return static_cast<long long>(stored.Coins) + stored.EpisodeCoins >= price.Cost;
}

// The type is the key, so each content type has one item in use and a new choice replaces the old
// one. Every call saves, also for each member of a group.
void ShopService::SetInventory(const std::string& typeId, const std::string& dataId) {
    Stored().Inventory.Remove(typeId);
    Stored().Inventory.Set(typeId, dataId);
    Norvo::Storage::Storage::Save();
    EventContrl::Event("universal_skin_click", {{"use_skins", dataId}});
}

std::optional<std::string> ShopService::GetInventoryData(const std::string& typeId) const {
    std::string id;
    if (Stored().Inventory.TryGetValue(typeId, id)) {
        return id;
    }
    return std::nullopt;
}

// Records are matched by name, not id, so renaming an item detaches it from its remote record. A
// match is returned whole, with no catalogue values merged in; otherwise a record is built from
// the catalogue.
RemoteContentData ShopService::GetRemoteData(const ContentData& data) const {
    const std::vector<RemoteContentData>& remote = Configs::Remote.Get().ShopData.Content;
    const auto found = std::find_if(remote.begin(), remote.end(), [&](const RemoteContentData& record) {
        return record.Name == data.Name;
    });
    if (found != remote.end()) {
        return *found;
    }
    RemoteContentData record;
    record.Name = data.Name;
    const ContentLevel* level = ContentSingleton::GetContentLevelById(data.LevelType);
    // The item holds the level's id but the record carries its name; an unknown level gives an
    // empty text.
    record.LevelType = level != nullptr ? level->Name : std::string();
    record.CostType = data.CostType;
    record.Cost = GetCost(data);
    record.Rating = data.Rating;
    return record;
}

int ShopService::GetCost(const ContentData& data) const {
    // Halves go to the even neighbour, so a catalogue cost of 2.5 becomes 2 and 3.5 becomes 4.
    return RoundToEven(data.Cost);
}

Platform::TemplateRef ShopService::GetContentTemplate(const std::string& dataId) const {
    return ShopUtils::GetContentTemplate(dataId);
}

Platform::TemplateRef ShopService::GetContentPreview(const std::string& dataId) const {
    for (const ContentPreview& preview : Configs::Shop.Get().ContentPreviews) {
        if (preview.Id == dataId) {
            return preview.Template;
        }
    }
    // An item without a configured preview gets an empty reference, which callers must expect.
    return {};
}

bool ShopService::IsPlayerSkin(const std::string& typeId) const {
    return HoldsType(Configs::Shop.Get().PlayerSkinTypes, typeId);
}

bool ShopService::IsPromotionType(const std::string& typeId) const {
    return HoldsType(Configs::Shop.Get().PromotionTypes, typeId);
}

bool ShopService::IsPromotionShown(const std::string& dataId) const {
    const std::vector<std::string>& shown = Stored().PromotionsShown;
    return std::find(shown.begin(), shown.end(), dataId) != shown.end();
}

void ShopService::SetPromotionIsShown(const std::string& dataId) {
    Stored().PromotionsShown.push_back(dataId);
    // Saved at once, so the promotion still counts as shown after a restart.
    Norvo::Storage::Storage::Save();
}

void ShopService::OnUnlockAllButton() {
    for (const ContentData& item : ContentSingleton::Data()) {
        // Writes the state directly instead of going through UnlockItem, so the inventory stays as
        // it was and one save after the loop covers every item.
        Stored().Shop.Set(item.Id, ShopContentDataState::Unlock());
    }
    Stored().ShopTutorialComplete = true;
    Norvo::Storage::Storage::Save();
}

} // namespace Norvo::Engine
