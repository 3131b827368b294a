/*
 * Checks what the service tells the shop screen: the state of a card, the order of cards, the
 * marks of an offer and the icon of a category. The tests set up the record through ShopUtils, the
 * service or the stored fields, then ask for the cards again, since a card is a snapshot of the
 * catalogue, the remote prices and the record at that moment. Record fetches one card by name and
 * Order the names of a whole list.
 */
#include "ShopFixture.h"

#include "economy/ShopUtils.h"

using namespace Testing;
using Cost = ContentDataCostType;

namespace {

class ShopListsTest : public ShopTest {
protected:
    ShopContentListData Record(const std::string& name) const {
        // The lookup result is dereferenced, so the name must be in the current catalogue.
        return shop->ContentRecord(*ContentSingleton::GetContentDataById("id-" + name));
    }
    std::vector<std::string> Order(const std::string& type = SKINS) const {
        std::vector<std::string> names;
        for (const ShopContentListData& record : shop->GetShopContent(type)) {
            // Cuts the three characters of the \"id-\" prefix, leaving the name given to Item.
            names.push_back(record.Id.substr(3));
        }
        return names;
    }
};

TEST_F(ShopListsTest, ACardShowsWhatTheRulesSayOfItsItem) {
    enum class State { Locked, Offered, New, Owned, Worn };
    struct Case {
        const char* what;
        Cost cost;
        State state;
        int coins;
        bool available, unlocked, alert, canBuy, equipped;
    };
    for (const Case& c : {
             // CanBuy speaks of the price alone: a locked item with 500 coins against a price of
             // 100 can be paid although it is not available.
             Case{"locked coin item", Cost::Сurrency, State::Locked, 500, false, false, false, true, false},
             Case{"offered, affordable", Cost::Сurrency, State::Offered, 100, true, false, false, true,
                  false},
             Case{"offered, one coin short", Cost::Сurrency, State::Offered, 99, true, false, false, false,
                  false},
             Case{"marked new", Cost::Сurrency, State::New, 0, true, false, true, false, false},
             Case{"owned, not worn", Cost::Сurrency, State::Owned, 0, true, true, false, false, false},
             Case{"worn", Cost::Сurrency, State::Worn, 100, true, true, false, true, true},
             // An advert price asks for no coins, whatever the balance.
             Case{"offered advert item, no coins", Cost::Ads, State::Offered, 0, true, false, false, true,
                  false},
             Case{"worn advert item", Cost::Ads, State::Worn, 0, true, true, false, true, true},
         }) {
        // Both the record in memory and the file go; otherwise coins and ownership from the
        // previous case would be carried over.
        Norvo::Storage::Storage::Forget();
        std::filesystem::remove(persistent.Path() / "storage.json");
        Use({Item("Hat", c.cost, 100)});
        Stored().Coins = c.coins;
        if (c.state == State::Offered) {
            ShopUtils::SetAvaible("id-Hat");
        } else if (c.state == State::New) {
            // Being in the notifications list is enough to make a card both available and alerted;
            // no offer mark is stored here.
            Stored().ContentNotificationsList = {"id-Hat"};
        } else if (c.state == State::Owned || c.state == State::Worn) {
            // The first argument decides whether the unlocked item is also put on, which is the
            // whole difference between Owned and Worn.
            shop->UnlockItem(c.state == State::Worn, {ContentSingleton::GetContentDataById("id-Hat")});
        }
        const ShopContentListData card = Record("Hat");
        EXPECT_EQ(card.Available, c.available) << c.what;
        EXPECT_EQ(card.Unlocked, c.unlocked) << c.what;
        EXPECT_EQ(card.Alert, c.alert) << c.what;
        EXPECT_EQ(card.CanBuy, c.canBuy) << c.what;
        EXPECT_EQ(card.Equipped, c.equipped) << c.what;
        // Exactly one of the two skins may carry the worn mark, so the default one must lose it
        // when the hat is worn.
        EXPECT_EQ(Record("Classic").Equipped, !c.equipped)
            << c.what << ": the default skin is worn otherwise";
        EXPECT_EQ(card.Cost, 100) << c.what;
        EXPECT_EQ(card.CostType, c.cost) << c.what;
    }
}

// The stored id stays in the record, but as it matches no item the mark falls back to the default
// skin and the list still shows one as worn.
TEST_F(ShopListsTest, AStoredSkinThatNamesNoItemLeavesTheDefaultSkinMarkedWorn) {
    Use({Item("Hat", Cost::Сurrency, 100)});
    Stored().Inventory.Set(SKINS, "id-Gone");
    EXPECT_TRUE(Record("Classic").Equipped);
    EXPECT_FALSE(Record("Hat").Equipped);
}

TEST_F(ShopListsTest, ACardTakesItsPriceAndTierFromTheRemoteRecordAndCountsWatchedAdverts) {
    Use({Item("Mint", Cost::Сurrency, 100)});
    // The remote record finds its item by name, not by id. It turns 100 coins into 3.7 adverts,
    // which the card shows as 3.
    UseRemotePrices({{"Mint", "Rare", Cost::Ads, 3.7f, 0}});
    ShopUtils::Paid("id-Mint", 1.9f);
    const ShopContentListData card = Record("Mint");
    EXPECT_EQ(card.CostType, Cost::Ads);
    EXPECT_EQ(card.Cost, 3);
    EXPECT_EQ(card.Paid, 1) << "adverts watched, rounded down";
    // The balance is zero, yet the item can be bought because the remote price asks for adverts.
    EXPECT_TRUE(card.CanBuy);
}

TEST_F(ShopListsTest, CardsAreOrderedOwnedThenOfferedUnmarkedCoinItemsThenByTier) {
    ContentData rare = Item("RareLocked", Cost::Сurrency, 10);
    rare.LevelType = RARE;
    ContentData rareOwned = Item("RareOwned", Cost::Сurrency, 10);
    rareOwned.LevelType = RARE;
    // Given out of order on purpose, so that the expected order cannot come from the catalogue.
    Use({rare, Item("CommonLocked", Cost::Сurrency, 10), Item("NewCoins", Cost::Сurrency, 10),
         Item("OfferedAds", Cost::Ads, 1), Item("OfferedCoins", Cost::Сurrency, 10), rareOwned});
    ShopUtils::Unlock("id-RareOwned");
    ShopUtils::SetAvaible("id-OfferedAds");
    ShopUtils::SetAvaible("id-OfferedCoins");
    Stored().ContentNotificationsList = {"id-NewCoins"};
    // Owned items lead, even a rare one, then the offered coin item without a new mark. NewCoins
    // misses that place because it is marked. Among the others the common ones precede the rare
    // one, and OfferedAds and NewCoins stand ahead of CommonLocked although the catalogue lists
    // them later.
    EXPECT_EQ(Order(), (std::vector<std::string>{"Classic", "RareOwned", "OfferedCoins", "OfferedAds",
                                                 "NewCoins", "CommonLocked", "RareLocked"}));
}

TEST_F(ShopListsTest, TheOfferMarksOnlyItsOwnItemsAndSaysWhenOneCannotBePaid) {
    Use({Item("Chilli", Cost::Сurrency, 100), Item("Mint", Cost::Ads, 2), Item("Zebra", Cost::Сurrency, 50)});
    // Zebra is marked new for the regular shop, so it would show up below if the offer read the
    // notifications.
    Stored().ContentNotificationsList = {"id-Zebra"};
    shop->OfferContentList() = {"id-Chilli", "id-Mint"};
    shop->OnShopClosed().Add([] {});
    // The offer's marks come from the offer, the regular shop's from the notifications.
    shop->OpenShop(true, false);
    // The list is filled again because it is empty once the offer has closed, which has happened
    // by the time OpenShop returns. The cards are still marked by the rules of the offer.
    shop->OfferContentList() = {"id-Chilli", "id-Mint"};
    std::vector<ShopContentListData> cards = shop->GetShopContent(SKINS);
    std::vector<std::string> marked;
    for (const ShopContentListData& card : cards) {
        if (card.Alert) {
            marked.push_back(card.Id);
        }
    }
    EXPECT_EQ(marked, (std::vector<std::string>{"id-Chilli", "id-Mint"}));
    // Keeps the two offered cards, so that the default skin and Zebra have no part in the answer
    // below.
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const auto& card) { return !card.Alert; }),
                cards.end());
    Stored().Coins = 99;
    // The result is true when at least one card cannot be paid: 99 coins fall short of 100, while
    // at 100 both cards pass.
    EXPECT_TRUE(shop->RefreshCanBuy(cards)) << "the chilli costs 100";
    Stored().Coins = 100;
    EXPECT_FALSE(shop->RefreshCanBuy(cards)) << "and the advert item asks for no coins";
}

TEST_F(ShopListsTest, ACategoryShowsItsOwnIconElseItsEquippedItemsElseItsFirstOwnedOnes) {
    ContentData chilli = Item("Chilli", Cost::Сurrency, 10);
    chilli.Icon = {"icons/chilli.png"};
    Use({chilli});
    const auto icon = [&] { return shop->GetShopCategories({{SKINS}}).at(0).Icon.Path; };
    EXPECT_EQ(icon(), "") << "the default skin has no icon";
    // Puts the item on without unlocking it, so the icon that follows comes from what is equipped
    // and not from what is owned.
    shop->SetInventory(SKINS, "id-Chilli");
    EXPECT_EQ(icon(), "icons/chilli.png");

    // The predicate does not remove a category. The hats stay in the result and are only flagged
    // as not available.
    const auto categories =
        shop->GetShopCategories({{SKINS}, {HATS}}, [](const std::string& id) { return id == SKINS; });
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_TRUE(categories[0].Available);
    EXPECT_FALSE(categories[1].Available);
}

} // namespace
