/*
 * Finds a catalogue item by name and buys it with coins through the shop service. TryNow is meant
 * to be called again and again: an empty string means there is nothing to do or not enough to pay
 * yet, while any other ending sets _done and returns one line to print, after which further calls
 * do nothing.
 */
#include "app/ScriptedPurchase.h"

#include "economy/ContentSingleton.h"
#include "economy/ShopService.h"
#include "economy/ShopUtils.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "player/PlayerController.h"

#include <fmt/format.h>

namespace Skewer {

std::string ScriptedPurchase::TryNow() {
    if (!Pending()) {
        return {};
    }
    const ContentData* item = nullptr;
    // The first item with the name wins if several share it.
    for (const ContentData& candidate : ContentSingleton::Data()) {
        if (candidate.Name == _itemName) {
            item = &candidate;
            break;
        }
    }
    auto* shop = Norvo::Engine::ShopService::Instance;
    if (item == nullptr || shop == nullptr) {
        _done = true;
        return fmt::format("autoplay: cannot buy \"{}\": {}", _itemName,
                           item == nullptr ? "no catalogue item has that name" : "there is no shop");
    }
    if (ShopUtils::IsUnlocked(item->Id)) {
        _done = true;
        return fmt::format("autoplay: \"{}\" is owned already", _itemName);
    }
    if (shop->GetRemoteData(*item).CostType == ContentDataCostType::Ads) {
        // Its advert would cover the victory screen autoplay goes on through.
        _done = true;
        return fmt::format("autoplay: cannot buy \"{}\": autoplay pays coin prices only", _itemName);
    }
    if (!shop->CanBuy(*item)) {
        return {}; // not yet: more levels, more coins
    }
    // Read before buying, so the price printed is the real difference: 500 before and 380 after
    // print as 120 coins, 380 left.
    const int coins = Norvo::Storage::Storage::Data().Coins;
    bool bought = false;
    shop->BuyContent(item->Id, [&bought] { bought = true; });
    // The flag is a local read straight after the call, so a purchase counts when its callback
    // runs inside BuyContent.
    if (!bought) {
        _done = true;
        return fmt::format("autoplay: \"{}\" cannot be bought", _itemName);
    }
    _done = true;
    return fmt::format("autoplay: bought \"{}\" ({}) for {} coins, {} left", _itemName, item->Template.Name,
                       coins - Norvo::Storage::Storage::Data().Coins, Norvo::Storage::Storage::Data().Coins);
}

std::string PlayerTemplateName() {
    Platform::Engine* engine = Platform::Engine::Current();
    const auto* player = engine != nullptr ? engine->Scenes().FindObjectOfType<PlayerController>() : nullptr;
    return player != nullptr ? player->GetGameObject().TemplateName() : std::string();
}

} // namespace Skewer
