/*
 * Pays out what the bonus rooms give: coins go into the saved data and are reported, and gifts go
 * to the gift box or, without one, are granted directly. The coin counter on screen is handled
 * apart from the balance.
 */
#include "bonus/BonusPrizes.h"

#include "economy/ShopUtils.h"
#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/IGiftBoxService.h"
#include "frame/IShopService.h"
#include "frame/IUIController.h"
#include "frame/Saturating.h"
#include "frame/Services.h"
#include "integration/AnalyticsEvents.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "ui/coins/CoinsUI.h"

#include <vector>

namespace {

CoinsUI* Counter() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<CoinsUI>() : nullptr;
}

} // namespace

// The balance is updated and saved before the event is sent, so the reported total already
// includes these coins.
void BonusPrizes::AddCoins(int coins, const std::string& place) {
    StorageData& stored = Norvo::Storage::Storage::Data();
    stored.Coins = Saturating::Add(stored.Coins, coins);
    Norvo::Storage::Storage::Save();
    AnalyticsEvents::CoinsRecieved(place, coins, stored.Coins);
}

// Only asks the counter for the flight; the stored balance is changed by AddCoins.
void BonusPrizes::FlyCoins(glm::vec3 worldPosition, int coins) {
    if (CoinsUI* counter = Counter()) {
        counter->SpawnCoins(worldPosition, coins, SpawnCoinsData(1.0f, 5, 50.0f, 150.0f, 0.3f, 1.0f, true));
    }
}

void BonusPrizes::ShowCounter() {
    if (CoinsUI* counter = Counter()) {
        counter->SetActive(true);
        counter->SetCoins(Norvo::Storage::Storage::Data().Coins);
    }
}

int BonusPrizes::GiftCoins() {
    return Configs::Remote.Get().Data.GiftCoins;
}

void BonusPrizes::ShowGift(const std::string& itemId, std::function<void()> onCollect) {
    if (Norvo::Engine::IGiftBoxService* giftBox = Services::GiftBox()) {
        giftBox->ShowGiftBox(itemId, std::move(onCollect));
        return;
    }
    Debug::Log("no gift box to show the prize; it is granted at once");
    GrantGiftNow(itemId);
    // With no box to wait for, the callback runs before this method returns, after the prize is
    // granted.
    if (onCollect) {
        onCollect();
    }
}

void BonusPrizes::GrantGiftNow(const std::string& itemId) {
    Norvo::Engine::IShopService* shop = Services::Shop();
    const ContentData* item = nullptr;
    // An empty or unknown id, a missing shop and an item already unlocked all end in coins, so the
    // player still gets something.
    if (shop != nullptr && !itemId.empty() && shop->GetItem(itemId, item) && item != nullptr &&
        !ShopUtils::IsUnlocked(itemId)) {
        shop->UnlockItem(false, {item});
        return;
    }
    AddCoins(GiftCoins(), "gift");
}
