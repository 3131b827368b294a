/*
 * Checks the rules by which the service sells, unlocks, equips and offers items, and what it saves
 * and reports on the way. Most tests set a catalogue with Use, prepare coins and item states in
 * the record, press buy and compare the outcome. A purchase passes from the effective price, which
 * a remote record may override, through payment to unlocking and equipping, and the callbacks tell
 * a finished purchase from a mere advert step. Adverts reward within the call unless a test
 * switches them on, in which case frames must run before the result is known.
 */
#include "ShopFixture.h"

#include "economy/ShopUtils.h"

using namespace Testing;
using Cost = ContentDataCostType;

namespace {

/// What one buy press did.
struct Outcome {
    bool owned = false;
    int coins = 0;
    // Counts the callback for a finished purchase; updated counts the one for an advert step that
    // does not yet reach the price.
    int bought = 0;
    int updated = 0;
    bool operator==(const Outcome&) const = default;
};

// Lets a failed comparison print the fields, so a wrong case in a table can be read from the
// message.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{owned " << o.owned << ", coins " << o.coins << ", bought " << o.bought << ", updated "
               << o.updated << "}";
}

class ShopServiceTest : public ShopTest {
protected:
    // Ownership and coins are read after the call, and the counts cover callbacks that ran before
    // it returned.
    Outcome Press(const std::string& name) {
        Outcome outcome;
        shop->BuyContent(
            "id-" + name, [&] { ++outcome.bought; }, [&] { ++outcome.updated; });
        outcome.owned = ShopUtils::IsUnlocked("id-" + name);
        outcome.coins = Stored().Coins;
        return outcome;
    }
    void FreshRecord() {
        // The file goes before the record in memory is dropped, so the next access cannot load the
        // old state again.
        std::filesystem::remove(persistent.Path() / "storage.json");
        Norvo::Storage::Storage::Forget();
    }
    std::string Locked(Cost cost) {
        // Starts with a text that is not an id, so the check below also proves that a failed
        // search clears the id instead of leaving it alone.
        std::string id = "unchanged";
        const bool found = shop->GetLockedItem(cost, id);
        EXPECT_EQ(found, !id.empty());
        return id;
    }
};

// A sale needs the full rounded price in coins, no price at all, or the last advert step. The
// price 100.5 is rounded to 100, so exactly 100 coins pay it and leave 0. An owned item takes
// nothing, and an in-app price changes nothing at this point.
TEST_F(ShopServiceTest, BuyingFollowsTheCostTypeTheStoredStateAndTheCoins) {
    enum class State { None, Offered, Owned };
    struct Case {
        const char* what;
        Cost cost;
        float price;
        State state;
        int coins;
        Outcome expected;
    };
    for (const Case& c : {
             Case{"coins, exactly the price", Cost::Сurrency, 100, State::Offered, 100, {true, 0, 1, 0}},
             Case{"coins, more than the price", Cost::Сurrency, 100, State::None, 250, {true, 150, 1, 0}},
             Case{"coins, one short", Cost::Сurrency, 100, State::Offered, 99, {false, 99, 0, 0}},
             Case{"coins, a price rounded half to even",
                  Cost::Сurrency,
                  100.5f,
                  State::None,
                  100,
                  {true, 0, 1, 0}},
             Case{"coins, already owned", Cost::Сurrency, 100, State::Owned, 500, {true, 500, 0, 0}},
             Case{"free", Cost::None, 0, State::None, 0, {true, 0, 1, 0}},
             Case{"one advert", Cost::Ads, 1, State::Offered, 0, {true, 0, 1, 0}},
             Case{"two adverts, the first", Cost::Ads, 2, State::Offered, 7, {false, 7, 0, 1}},
             Case{"in-app purchase", Cost::IAP, 5, State::Offered, 1000, {false, 1000, 0, 0}},
         }) {
        FreshRecord();
        Use({Item("Hat", c.cost, c.price)});
        Stored().Coins = c.coins;
        if (c.state == State::Offered) {
            ShopUtils::SetAvaible("id-Hat");
        } else if (c.state == State::Owned) {
            // Unlocks without equipping, so the check on the worn item can tell that a press on an
            // owned item does not put it on.
            ShopUtils::Unlock("id-Hat");
        }
        EXPECT_EQ(Press("Hat"), c.expected) << c.what;
        EXPECT_EQ(OnDisk()["Coins"], c.expected.coins) << c.what << ": the balance is saved";
        // A finished purchase also equips the item; a refused press or a first advert step must
        // not.
        EXPECT_EQ(Equipped() == "id-Hat", c.expected.bought == 1) << c.what;
    }
}

TEST_F(ShopServiceTest, ARemoteRecordDecidesHowAnItemIsPaid) {
    Use({Item("Chilli", Cost::Сurrency, 100)});
    // The remote record replaces 100 coins by one advert, so the item is bought and the 500 coins
    // stay.
    UseRemotePrices({{"Chilli", "Common", Cost::Ads, 1, 0}});
    Stored().Coins = 500;
    EXPECT_EQ(Press("Chilli"), (Outcome{true, 500, 1, 0}));
}

// With a price of 3, the first two presses report progress, the third reaches the price and buys,
// and the fourth does nothing.
TEST_F(ShopServiceTest, AdvertStepsReachingThePriceUnlockAndEquipTheItemOnce) {
    Use({Item("Mint", Cost::Ads, 3)});
    std::vector<float> paid;
    for (int press = 0; press < 4; ++press) {
        const Outcome outcome = Press("Mint");
        // The stored progress is read after every press, so a step paid on an owned item would
        // show as a 4 at the end.
        paid.push_back(ShopUtils::GetState("id-Mint").Paid);
        EXPECT_EQ(outcome.owned, press >= 2) << press;
        EXPECT_EQ(outcome.bought, press == 2 ? 1 : 0) << press;
        EXPECT_EQ(outcome.updated, press < 2 ? 1 : 0) << press;
    }
    // The fourth press finds it owned: no advert step is paid and nothing is bought twice.
    EXPECT_EQ(paid, (std::vector<float>{1, 2, 3, 3}));
    EXPECT_EQ(Equipped(), "id-Mint");
    EXPECT_EQ(OnDisk()["Shop"]["list"][0]["Value"]["Paid"], 3.0);
}

TEST_F(ShopServiceTest, AnAdvertThatIsNotWatchedToTheEndPaysNothing) {
    SdkController::isAd = true;
    channel->SetAdMode(Platform::AdMode::Fail);
    Use({Item("Mint", Cost::Ads, 1)});
    const Outcome outcome = Press("Mint");
    // The outcome above was taken before any frame ran. These 12 seconds let the advert fail, and
    // the state is then read again from the record.
    engine->RunFrames(120, 0.1);
    EXPECT_EQ(outcome, (Outcome{false, 0, 0, 0}));
    EXPECT_FALSE(ShopUtils::IsUnlocked("id-Mint"));
    EXPECT_EQ(ShopUtils::GetState("id-Mint").Paid, 0.0f);
}

TEST_F(ShopServiceTest, TwoPressesWhileTheAdvertsShowBuyOnce) {
    SdkController::isAd = true;
    Use({Item("Mint", Cost::Ads, 1)});
    int bought = 0;
    // Both presses come before a frame runs, so the second one meets an advert still pending. One
    // reward must lead to one purchase and one paid step.
    shop->BuyContent("id-Mint", [&] { ++bought; });
    shop->BuyContent("id-Mint", [&] { ++bought; });
    engine->RunFrames(120, 0.1);
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(ShopUtils::GetState("id-Mint").Paid, 1.0f);
}

// Coins collected in the episode count towards the price: 60 stored and 40 from the episode cover
// 100. Advert and free prices pass with no coins at all.
TEST_F(ShopServiceTest, CanBuyAsksForCoinsOnlyOfACoinPrice) {
    struct Case {
        Cost cost;
        int coins;
        int episodeCoins;
        bool canBuy;
    };
    for (const Case& c :
         {Case{Cost::Сurrency, 100, 0, true}, Case{Cost::Сurrency, 99, 0, false},
          Case{Cost::Сurrency, 60, 40, true}, Case{Cost::Ads, 0, 0, true}, Case{Cost::None, 0, 0, true}}) {
        Use({Item("Hat", c.cost, 100)});
        Stored().Coins = c.coins;
        Stored().EpisodeCoins = c.episodeCoins;
        EXPECT_EQ(shop->CanBuy(*ContentSingleton::GetContentDataById("id-Hat")), c.canBuy)
            << static_cast<int>(c.cost) << " " << c.coins << "+" << c.episodeCoins;
    }
}

TEST_F(ShopServiceTest, TheLockedItemOfferedNextIsTheBestRatedOneOfThatCatalogueCostType) {
    // Owned and Advert have the highest ratings, 9 and 50, so a search that ignored ownership or
    // cost type would return one of them.
    Use({Item("Low", Cost::Сurrency, 10, 1), Item("TieA", Cost::Сurrency, 10, 5),
         Item("TieB", Cost::Сurrency, 10, 5), Item("Owned", Cost::Сurrency, 10, 9),
         Item("Advert", Cost::Ads, 1, 50)});
    ShopUtils::Unlock("id-Owned");
    EXPECT_EQ(Locked(Cost::Сurrency), "id-TieA") << "ties go to the earlier item";
    EXPECT_EQ(Locked(Cost::Сurrency), "id-TieA") << "asking changes nothing";
    // An item already offered drops out of the search, so marking each answer walks down the
    // ratings: TieA, TieB, then Low.
    ShopUtils::SetAvaible("id-TieA");
    EXPECT_EQ(Locked(Cost::Сurrency), "id-TieB");
    ShopUtils::SetAvaible("id-TieB");
    EXPECT_EQ(Locked(Cost::Сurrency), "id-Low");
    ShopUtils::SetAvaible("id-Low");
    EXPECT_EQ(Locked(Cost::Сurrency), "") << "none left";
    EXPECT_EQ(Locked(Cost::IAP), "");
}

TEST_F(ShopServiceTest, ARemoteRatingReordersTheOfferButKeepsTheCatalogueCostType) {
    Use({Item("High", Cost::Сurrency, 10, 9), Item("Low", Cost::Сurrency, 10, 1),
         Item("Advert", Cost::Ads, 1, 5)});
    // The remote rating 20 lifts Low above High with its 9. Advert gets a remote coin price and
    // the top rating of 99, yet it is still found among the advert items, because the search takes
    // the cost type from the catalogue.
    UseRemotePrices({{"Low", "Common", Cost::Сurrency, 10, 20}, {"Advert", "Common", Cost::Сurrency, 1, 99}});
    EXPECT_EQ(Locked(Cost::Сurrency), "id-Low");
    EXPECT_EQ(Locked(Cost::Ads), "id-Advert");
}

// The group and its members are unlocked, but the members are what is put on, each in the slot of
// its own type. Cap and Bowler share the hats slot, so the later one stays.
TEST_F(ShopServiceTest, UnlockingAGroupUnlocksAndEquipsEveryMemberInItsOwnType) {
    ContentData cap = Item("Cap", Cost::Сurrency, 10, 0, false, HATS);
    ContentData bowler = Item("Bowler", Cost::Сurrency, 10, 0, false, HATS);
    Use({Item("Chilli", Cost::Сurrency, 10), cap, bowler, Group("Pack", {"Chilli", "Cap", "Bowler"})});
    shop->UnlockItem(true, {ContentSingleton::GetContentDataById("id-Pack")});
    for (const char* id : {"id-Pack", "id-Chilli", "id-Cap", "id-Bowler"}) {
        EXPECT_TRUE(ShopUtils::IsUnlocked(id)) << id;
    }
    EXPECT_EQ(Equipped(SKINS), "id-Chilli") << "the group item itself is not worn";
    EXPECT_EQ(Equipped(HATS), "id-Bowler") << "a later member of a type wins";

    // The first part left everything owned and worn, so the second needs an empty record to show
    // that it equips nothing.
    FreshRecord();
    shop->UnlockItem(false, {ContentSingleton::GetContentDataById("id-Pack")});
    EXPECT_TRUE(ShopUtils::IsUnlocked("id-Cap"));
    EXPECT_EQ(Equipped(HATS), "") << "a reward kept for later equips nothing";
}

// The two reports must come in this order, the unlock before the use, and once each.
TEST_F(ShopServiceTest, UnlockingAndEquippingAreReportedToTheChannel) {
    Use({Item("Chilli", Cost::None, 0)});
    shop->BuyContent("id-Chilli");
    std::vector<nlohmann::json> clicks;
    // Other events reach the channel too, so the list is narrowed to the one name before it is
    // compared.
    for (const nlohmann::json& line : Events()) {
        if (line.value("event", "") == "universal_skin_click") {
            clicks.push_back(line["params"]);
        }
    }
    EXPECT_EQ(clicks,
              (std::vector<nlohmann::json>{{{"unlock_skins", "id-Chilli"}}, {{"use_skins", "id-Chilli"}}}));
}

// The price 149.9 is reported and charged as 150. Chilli is therefore logged with a balance of 400
// and Mint with 250, the balance each purchase started from.
TEST_F(ShopServiceTest, APurchaseIsReportedWithTheBalanceBeforePayingAndThenAsGained) {
    Use({Item("Chilli", Cost::Сurrency, 149.9f), Item("Mint", Cost::Ads, 1)});
    Stored().Coins = 400;
    shop->BuyContent("id-Chilli");
    shop->BuyContent("id-Mint");
    std::vector<std::string> analytics;
    for (const std::string& line : Log) {
        if (line.find("Analytics:Item") != std::string::npos) {
            analytics.push_back(line);
        }
    }
    EXPECT_EQ(analytics, (std::vector<std::string>{
                             "Log: Analytics:ItemBought: Chilli,150,\u0421urrency,400",
                             "Log: Analytics:ItemUnlocked: Chilli,1,SoftCurrency",
                             "Log: Analytics:ItemBought: Mint,1,Ads,250",
                             "Log: Analytics:ItemUnlocked: Mint,2,Ads",
                         }));
}

// The states must equal a plain unlocked one, so the two adverts paid for Mint and the offer mark
// on Chilli have to be gone, not merely hidden by the unlock.
TEST_F(ShopServiceTest, UnlockingEverythingDropsAdvertProgressAndOfferMarks) {
    Use({Item("Mint", Cost::Ads, 3), Item("Chilli", Cost::Сurrency, 10)});
    ShopUtils::Paid("id-Mint", 2);
    ShopUtils::SetAvaible("id-Chilli");
    shop->OnUnlockAllButton();
    for (const char* id : {"id-Classic", "id-Mint", "id-Chilli"}) {
        EXPECT_EQ(ShopUtils::GetState(id), ShopContentDataState::Unlock()) << id;
    }
    EXPECT_TRUE(OnDisk()["ShopTutorialComplete"]);
}

// Whether everything is owned is settled when the service starts, so each channel name needs a
// fresh record and a new service.
TEST_F(ShopServiceTest, BuildsWithoutAdvertsOwnEverythingFromTheStartAndOthersDoNot) {
    for (const char* channelName : {"sucai", "common", "local"}) {
        FreshRecord();
        engine->RemoveSystem(channel);
        Platform::ChannelSettings settings;
        settings.ChannelName = channelName;
        channel = engine->AddSystem<Platform::LocalChannelSdk>(settings);
        // The channel is already replaced at this point. Destroying the holder and clearing the
        // pointer makes Use create a service that starts with the new channel.
        Platform::Destroy(holder);
        holder = nullptr;
        Use({Item("Chilli", Cost::Сurrency, 100)});
        const bool withoutAdverts = std::string(channelName) != "local";
        EXPECT_EQ(ShopUtils::IsUnlocked("id-Chilli"), withoutAdverts) << channelName;
        EXPECT_EQ(Stored().ShopTutorialComplete, withoutAdverts) << channelName;
    }
}

// A record without shop fields must load with defaults and keep the fields it has: the level stays
// 7, and 120 coins less 100 leave 20.
TEST_F(ShopServiceTest, ARecordFromBeforeTheShopLoadsWithEveryItemAtItsDefaults) {
    std::ofstream(persistent.Path() / "storage.json") << R"({"Level": 7, "Coins": 120})";
    // Drops the record in memory so that the file just written is the one read next.
    Norvo::Storage::Storage::Forget();
    Use({Item("Chilli", Cost::Сurrency, 100)});
    EXPECT_TRUE(ShopUtils::IsUnlocked("id-Classic")) << "owned from the start by the catalogue";
    EXPECT_EQ(ShopUtils::GetState("id-Chilli"), ShopContentDataState{});
    EXPECT_EQ(Equipped(), "");
    EXPECT_EQ(Press("Chilli"), (Outcome{true, 20, 1, 0}));
    const nlohmann::json disk = OnDisk();
    EXPECT_EQ(disk["Level"], 7);
    // Chilli is the first stored entry: the default skin is owned through the catalogue and takes
    // no entry of its own.
    EXPECT_EQ(disk["Shop"]["list"][0]["Key"], "id-Chilli");
    EXPECT_EQ(disk["Inventory"]["list"][0]["Value"], "id-Chilli");
}

// An empty result means that nothing is worn, while a stored id without an item gives the default
// skin's template and one log line.
TEST_F(ShopServiceTest, TheEquippedSkinIsTheTemplateOfTheItemWornInTheFirstCategory) {
    Use({Item("Chilli", Cost::Сurrency, 100)});
    EXPECT_EQ(ShopUtils::EquippedSkinTemplate(), "") << "nothing worn: the level's player stays";
    // Chilli is a skin, but here it is worn in the hats slot, which shows that the slot decides
    // and not the item's type.
    shop->SetInventory(HATS, "id-Chilli");
    EXPECT_EQ(ShopUtils::EquippedSkinTemplate(), "") << "only the first category dresses the player";
    shop->SetInventory(SKINS, "id-Chilli");
    EXPECT_EQ(ShopUtils::EquippedSkinTemplate(), "skins/Chilli");

    shop->SetInventory(SKINS, "id-gone");
    // Created just before the call, so the single line it must hold comes from that call.
    LogCapture log;
    EXPECT_EQ(ShopUtils::EquippedSkinTemplate(), "skins/Classic");
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].find("\"id-gone\" names no catalogue item"), std::string::npos) << log.Lines[0];
}

// Both kinds of closing empty or keep different lists: the offer empties its own and leaves the
// new marks, the regular shop clears the marks and saves the empty list.
TEST_F(ShopServiceTest, ClosingTheRegularShopClearsTheNewMarksAndClosingTheOfferKeepsThem) {
    Stored().ContentNotificationsList = {"id-Chilli"};
    int closed = 0;
    shop->OnShopClosed().Add([&] { ++closed; });
    shop->OfferContentList() = {"id-Chilli"};
    // The first argument opens the shop as an offer. Its closing has already happened when the
    // call returns, so the lists can be checked at once.
    shop->OpenShop(true, false);
    EXPECT_EQ(Stored().ContentNotificationsList, std::vector<std::string>{"id-Chilli"});
    EXPECT_TRUE(shop->OfferContentList().empty());
    shop->OpenShop(false, true);
    EXPECT_TRUE(Stored().ContentNotificationsList.empty());
    EXPECT_EQ(OnDisk()["ContentNotificationsList"], nlohmann::json::array());
    EXPECT_EQ(closed, 2);
}

} // namespace
