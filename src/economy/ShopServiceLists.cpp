/*
 * Builds the records the shop's tabs and cards show, reading the catalogue, the stored record and
 * the prices without changing them. GetShopContent turns each item of a type into a card through
 * ContentRecord and orders the cards with SortShopContent, while GetShopCategories makes a tab per
 * type. The records are snapshots, so a change of coins, ownership or equipment reaches a card
 * only when it is built again or refreshed, as RefreshCanBuy does for CanBuy.
 */
#include "economy/ContentSingleton.h"
#include "economy/ShopService.h"
#include "economy/ShopUtils.h"
#include "frame/ILocalisationService.h"
#include "frame/Services.h"
#include "persistence/Storage.h"

#include <algorithm>
#include <cmath>

namespace Norvo::Engine {

namespace {

bool Holds(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

std::vector<ShopCategoryListData>
ShopService::GetShopCategories(const std::vector<ContentTypeId>& types,
                               const std::function<bool(const std::string&)>& available) const {
    std::vector<ShopCategoryListData> categories;
    for (const ContentTypeId& typeId : types) {
        ShopCategoryListData category;
        category.Id = typeId.Id;
        // An empty function means no test and makes the type available; it is checked first
        // because calling an empty std::function throws.
        category.Available = !available || available(typeId.Id);
        // A type the catalogue does not know still gets its tab, without icon or name set here, so
        // the tabs match the given types one for one.
        if (const ContentType* type = ContentSingleton::GetContentTypeById(typeId.Id)) {
            category.Icon = CategoryIcon(*type);
            category.Name = CategoryName(*type);
        }
        categories.push_back(std::move(category));
    }
    return categories;
}

std::string ShopService::CategoryName(const ContentType& type) {
    // The title above the tabs; the authoring name stands in where no language has the text.
    const ILocalisationService* texts = Services::Localisation();
    return texts != nullptr && !type.LocaleId.empty() ? texts->GetLocalizedValue(type.LocaleId, type.Name)
                                                      : type.Name;
}

Platform::AssetPath ShopService::CategoryIcon(const ContentType& type) const {
    if (type.HasIcon) {
        return type.Icon;
    }
    const std::optional<std::string> equipped = GetInventoryData(type.Id);
    // A stored id that is no longer in the catalogue gives null here and falls through to the same
    // choice as nothing stored.
    const ContentData* item = equipped ? ContentSingleton::GetContentDataById(*equipped) : nullptr;
    if (item == nullptr) {
        item = ContentSingleton::GetFirstUnlockedDataByType(type.Id);
    }
    return item != nullptr ? item->Icon : Platform::AssetPath{};
}

std::vector<ShopContentListData> ShopService::GetShopContent(const std::string& typeId) const {
    std::vector<ShopContentListData> content;
    for (const ContentData& item : ContentSingleton::Data()) {
        if (item.Type == typeId) {
            content.push_back(ContentRecord(item));
        }
    }
    // The test must be below zero, not zero or below: equal cards have to compare false for the
    // sort, which, being stable, then leaves them in catalogue order.
    std::stable_sort(
        content.begin(), content.end(),
        [](const ShopContentListData& x, const ShopContentListData& y) { return SortShopContent(x, y) < 0; });
    return content;
}

ShopContentListData ShopService::ContentRecord(const ContentData& item) const {
    const RemoteContentData price = GetRemoteData(item);
    const StorageData& stored = Norvo::Storage::Storage::Data();
    ShopContentListData record;
    record.Id = item.Id;
    record.Unlocked = ShopUtils::IsUnlocked(item.Id);
    // In an offer the mark means the item is one of those offered, in the regular shop that it is
    // new, so _isOffer has to be set before the cards are built.
    record.Alert = Holds(_isOffer ? _offerContentList : stored.ContentNotificationsList, item.Id);
    record.Available = record.Unlocked || ShopUtils::IsAvaible(item.Id) || record.Alert;
    record.Icon = item.Icon;
    record.CostType = price.CostType;
    record.LevelType = item.LevelType;
    record.Cost = price.Cost;
    // Rounded down so that a part payment does not count as a whole one: 1.8 shows as 1.
    record.Paid = static_cast<int>(std::floor(ShopUtils::GetState(item.Id).Paid));
    record.CanBuy = CanBuy(item);
    record.Equipped = IsEquipped(item);
    if (const ContentLevel* level = ContentSingleton::GetContentLevelByName(price.LevelType)) {
        record.Color = level->Color;
    }
    return record;
}

int ShopService::SortShopContent(const ShopContentListData& x, const ShopContentListData& y) {
    if (x.Unlocked != y.Unlocked) {
        return x.Unlocked ? -1 : 1;
    }
    if (x.Available != y.Available) {
        return x.Available ? -1 : 1;
    }
    // ContentRecord makes every owned card available too, so these rules also order the owned
    // cards among themselves.
    if (x.Available) {
        if (x.Alert != y.Alert) {
            return x.Alert ? 1 : -1;
        }
        const bool xAds = x.CostType == ContentDataCostType::Ads;
        const bool yAds = y.CostType == ContentDataCostType::Ads;
        if (xAds != yAds) {
            return xAds ? 1 : -1;
        }
    }
    // Ranks 1 and 3 give -2 and put x first; equal ranks give 0, a tie.
    return ContentSingleton::GetContentLevelIndexById(x.LevelType) -
           ContentSingleton::GetContentLevelIndexById(y.LevelType);
}

bool ShopService::IsEquipped(const ContentData& item) const {
    if (!ShopUtils::IsUnlocked(item.Id)) {
        return false;
    }
    const std::optional<std::string> stored = GetInventoryData(item.Type);
    if (stored && ContentSingleton::GetContentDataById(*stored) != nullptr) {
        return *stored == item.Id;
    }
    // Nothing (or an item no longer sold) is stored: the category's first item owned from the start
    // is the one worn.
    const ContentData* first = ContentSingleton::GetFirstUnlockedDataByType(item.Type);
    return first != nullptr && first->Id == item.Id;
}

bool ShopService::RefreshCanBuy(std::vector<ShopContentListData>& records) const {
    bool someCannot = false;
    for (ShopContentListData& record : records) {
        const ContentData* item = ContentSingleton::GetContentDataById(record.Id);
        record.CanBuy = item != nullptr && CanBuy(*item);
        someCannot = someCannot || !record.CanBuy;
    }
    return someCannot;
}

} // namespace Norvo::Engine
