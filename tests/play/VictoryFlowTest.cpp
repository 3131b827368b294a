/*
 * Drives the chain of steps between a won level and the next scene load: banking coins and keys,
 * chest, wheel, shop offer, unlock box. Fakes stand in for the bonus games, the shop and the box;
 * they write their openings into one shared story and keep the close actions, so a test decides
 * when the chain goes on. WinLevel brings the service to the victory screen, a click starts the
 * chain, and the tests then compare the story, the saved record and the requested scene loads.
 * Reading the story empties it, so a check sees what happened since the last one.
 */
#include "GameFixture.h"

#include "economy/ShopUtils.h"
#include "frame/Bootstrap.h"
#include "frame/EngineConstants.h"
#include "frame/IChestGameService.h"
#include "frame/IFortunaGameService.h"
#include "frame/IShopService.h"
#include "frame/IUnlockBoxService.h"
#include "integration/SdkController.h"
#include "persistence/ContentDataCostType.h"
#include "persistence/RemoteConfig.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "play/LevelEvent.h"

#include <algorithm>
#include <limits>

using namespace Testing;
using Strings = std::vector<std::string>;
using nlohmann::json;

namespace {

/// A bonus game that writes down each opening and keeps its close action for the test to call.
struct FakeBonus {
    Story& story;
    std::string name;
    std::function<void()> close;
    // The action is stored and not run, which leaves the chain waiting at this step. A second
    // opening replaces the action of the first.
    void Open(std::function<void()> onClose) {
        story.push_back(name);
        close = std::move(onClose);
    }
};

class FakeChest final : public Norvo::Engine::IChestGameService {
public:
    explicit FakeChest(Story& story) : Game{story, "chest", {}} {}
    FakeBonus Game;
    void OpenChestGame(std::function<void()> onCloseAction) override { Game.Open(std::move(onCloseAction)); }
    [[nodiscard]] PlayerController* Player() const override { return nullptr; }
    Multicast<PlayerController*>& PlayerSpawned() override { return _spawned; }

private:
    // PlayerSpawned hands out a reference, so the event has to live as long as the fake.
    Multicast<PlayerController*> _spawned;
};

class FakeFortuna final : public Norvo::Engine::IFortunaGameService {
public:
    explicit FakeFortuna(Story& story) : Game{story, "wheel", {}} {}
    FakeBonus Game;
    void OpenFortunaGame(std::function<void()> onCloseAction) override {
        Game.Open(std::move(onCloseAction));
    }
};

/// A shop over a list of locked items; an item it has offered once (marked available) is not locked
/// for offering any more, as in the real shop.
class FakeShop final : public Norvo::Engine::IShopService {
public:
    explicit FakeShop(Story& story) : _story(story) {}
    std::vector<std::pair<std::string, ContentDataCostType>> Locked;

    void SelectLastContent() override { _story.push_back("select last"); }
    [[nodiscard]] bool IsPersonalization(const std::string&) const override { return false; }
    [[nodiscard]] ShopGetMoneyUI* GetMoneyButton() const override { return nullptr; }
    void UnlockItem(bool, const std::vector<const ContentData*>&) override {
        _story.push_back("unlock item");
    }
    void UpdateItems() override { _story.push_back("update items"); }
    void OpenShop(bool isOffer, bool loadLastScene) override {
        _story.push_back(std::string("shop") + (isOffer ? " offer" : "") + (loadLastScene ? " back" : ""));
    }
    // Returns the first item in list order that has the cost and is not yet available. Marking a
    // result available is what moves the search on: after coins1 is marked, the same request gives
    // coins2. On failure id is left as it was.
    bool GetLockedItem(ContentDataCostType costType, std::string& id) override {
        for (const auto& [item, cost] : Locked) {
            if (cost == costType && !ShopUtils::IsAvaible(item)) {
                id = item;
                return true;
            }
        }
        return false;
    }
    bool GetItem(const std::string&, const ContentData*&) override { return false; }
    // Handed out by reference, so the code under test fills this very list and the test can read
    // it back.
    std::vector<std::string>& OfferContentList() override { return _offer; }
    Multicast<>& OnShopClosed() override { return _closed; }

private:
    Story& _story;
    std::vector<std::string> _offer;
    Multicast<> _closed;
};

class FakeUnlockBox final : public Norvo::Engine::IUnlockBoxService {
public:
    explicit FakeUnlockBox(Story& story) : _story(story) {}
    std::function<void()> Collect;
    void ShowUnlockBox(const Platform::TemplateRef& itemObject, UnlockBoxItem itemType,
                       const std::string& name, std::function<void()> onCollectAction) override {
        // The item type is written as its number, so expected lines have to convert the enum the
        // same way.
        _story.push_back("unlock box " + itemObject.Name + " " + std::to_string(static_cast<int>(itemType)) +
                         " " + name);
        Collect = std::move(onCollectAction);
    }

private:
    Story& _story;
};

/// The game service at a won level, with bonus games, a shop and an unlock box around it.
class VictoryFlowTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Reset here and again in TearDown, so that controller state does not pass from one test
        // to the next.
        SdkController::Reset();
        Services::Register<Norvo::Engine::IChestGameService>(&chest);
        Services::Register<Norvo::Engine::IFortunaGameService>(&fortuna);
        Services::Register<Norvo::Engine::IShopService>(&shop);
        Services::Register<Norvo::Engine::IUnlockBoxService>(&unlockBox);
        // The bootstrap's victory listener moves the stored level on; disabled, it never starts.
        Platform::GameObject::Create("Bootstrap", servicesScene)
            ->AddComponent<Bootstrap>()
            ->SetEnabled(false);
        engine->RunFrames(2); // the service wires the screens a frame after it starts
    }
    // The fakes are members of the fixture, so they are taken out of the registry before they are
    // destroyed, and before the base class takes down its part.
    void TearDown() override {
        Services::Unregister<Norvo::Engine::IChestGameService>(&chest);
        Services::Unregister<Norvo::Engine::IFortunaGameService>(&fortuna);
        Services::Unregister<Norvo::Engine::IShopService>(&shop);
        Services::Unregister<Norvo::Engine::IUnlockBoxService>(&unlockBox);
        SdkController::Reset();
        GameTest::TearDown();
    }

    /// Plays level into a victory that picked up coins and keys.
    void WinLevel(int level, int coins = 0, int keys = 0) {
        // The level is saved before the scene opens, so the record in memory and the one on disk
        // agree when the service starts. Other stored fields keep what the test put there, such as
        // coins or keys set beforehand.
        Stored().Level = level;
        Norvo::Storage::Storage::Save();
        OpenScene(14);
        service->Init();
        if (coins > 0) {
            service->AddCoins(coins, {});
        }
        if (keys > 0) {
            service->AddKeys(keys);
        }
        service->Victory();
        engine->RunFrames(1); // picked-up coins fly a frame later
        // Drops the lines of the start and the victory, so the next check sees just what the
        // clicks cause.
        TakeStory();
    }
    /// Story lines that name a step of the chain, in order.
    Strings Steps() {
        Strings steps;
        for (const std::string& line : TakeStory()) {
            for (const char* step : {"chest", "wheel", "shop", "unlock box", "load ", "hide all", "unload"}) {
                if (line.rfind(step, 0) == 0) {
                    steps.push_back(line);
                }
            }
        }
        return steps;
    }
    /// Frames until the local advert on screen has finished.
    void WatchAdvert() {
        ASSERT_TRUE(channel->IsAdShowing());
        // The frame limit keeps an advert that does not end from hanging the test. The frames
        // after the loop give the follow-up of the advert time to run.
        for (int frame = 0; frame < 600 && channel->IsAdShowing(); ++frame) {
            engine->RunFrames(1);
        }
        engine->RunFrames(2);
    }
    static std::string Load(int buildIndex) { return "load " + std::to_string(buildIndex); }

    // The fakes hold references to the story of the base fixture, which is built before these
    // members and outlives them.
    FakeChest chest{story};
    FakeFortuna fortuna{story};
    FakeShop shop{story};
    FakeUnlockBox unlockBox{story};
};

TEST_F(VictoryFlowTest, ThePlainContinueBanksCoinsAndKeysOnDiskOnceAndLoadsTheNextLevel) {
    Stored().Coins = 100;
    WinLevel(1, 7, 1);
    EXPECT_EQ(OnDisk()["EpisodeCoins"], 7)
        << "the level's coins wait in the episode coins for the multiplier";

    // Two different buttons lead to the same banking. The coins must end at 100 + 7 = 107 and not
    // 114, and one scene load must follow.
    screens.Click(GameButton::VictoryContinue);
    screens.Click(GameButton::VictoryNoThanks); // a double click

    EXPECT_EQ(OnDisk()["Coins"], 107);
    EXPECT_EQ(OnDisk()["EpisodeCoins"], 0);
    EXPECT_EQ(OnDisk()["Keys"], 1);
    // Frames run before the loads are counted, so that a second load requested a little later
    // would show as well.
    engine->RunFrames(5);
    EXPECT_EQ(scenes.Loads.size(), 1u);
    EXPECT_EQ(scenes.Loads.front().BuildIndex, EngineConstants::START_LEVEL_INDEX + 1);
}

TEST_F(VictoryFlowTest, TheMultiplierPaysItsExtraCoinsOnceAfterTheAdvertAndThenGoesOn) {
    Stored().Coins = 50;
    WinLevel(1, 10, 1);
    screens.Multiplier = 3;

    screens.Click(GameButton::VictoryMultiply);
    screens.Click(GameButton::VictoryMultiply);
    // Ten episode coins times three are 30, of which 20 are the extra. The second click adds no
    // line, so the multiplier is frozen once.
    EXPECT_EQ(TakeStory(), (Strings{"multiplier frozen", "multiplied line 30 20"}));

    engine->RunFrames(40); // half a second of real time
    EXPECT_EQ(TakeStory(), (Strings{"multiply off", "reward locked"}));
    EXPECT_EQ(OnDisk()["Coins"], 50) << "nothing is paid before the advert was watched";

    WatchAdvert();
    EXPECT_EQ(TakeStory(), (Strings{"victory coins 0 20"}));
    // 50 stored, 10 from the level and 20 extra make 80. Both parts are paid in one go, which is
    // why the episode coins are back at zero.
    EXPECT_EQ(OnDisk()["Coins"], 80);
    EXPECT_EQ(OnDisk()["EpisodeCoins"], 0);
    EXPECT_EQ(OnDisk()["Keys"], 1) << "the level's keys are banked with the coins";

    screens.Click(GameButton::VictoryContinue); // too late to bank twice
    EXPECT_EQ(OnDisk()["Coins"], 80);
    engine->RunFrames(60 * 3); // DelayAfterGetMoney of game time
    ASSERT_EQ(scenes.Loads.size(), 1u);
    EXPECT_EQ(scenes.Loads.front().BuildIndex, EngineConstants::START_LEVEL_INDEX + 1);
}

TEST_F(VictoryFlowTest, AVictoryRestartLeavesTheReplayToBankTheLevelsCoinsOnce) {
    Stored().Coins = 100;
    WinLevel(2, 7);
    screens.Click(GameButton::VictoryRestart);
    // Were the 7 coins kept over the restart, the replay would add to them and the final sum would
    // be 114 instead of 107.
    EXPECT_EQ(OnDisk()["EpisodeCoins"], 0) << "the replay picks the coins up again";

    WinLevel(2, 7);
    screens.Click(GameButton::VictoryContinue);
    EXPECT_EQ(OnDisk()["Coins"], 107);
}

TEST_F(VictoryFlowTest, CountersAtTheTopOfTheirRangeStayThereInsteadOfWrapping) {
    constexpr int MAX = std::numeric_limits<int>::max();
    for (GameButton bank : {GameButton::VictoryContinue, GameButton::VictoryMultiply}) {
        // Starts the second round from a fresh record, since the first one has already banked and
        // cleared the episode coins.
        Stored() = {};
        Stored().Coins = MAX;
        Stored().EpisodeCoins = MAX;
        Stored().Keys = MAX;
        scenes.Loads.clear();
        Stored().Level = MAX;
        // Opens the level by hand instead of through WinLevel, which would throw away the story
        // that holds the coin counter's first value.
        OpenScene(14);
        service->Init();
        const Strings started = TakeStory();
        EXPECT_NE(std::find(started.begin(), started.end(), "coins " + std::to_string(MAX)), started.end())
            << "the coin counter at the start";
        service->AddCoins(MAX, {});
        service->AddCoins(5, {});
        service->AddKeys(1);
        service->Victory();
        // The extra would be twice MAX, so the product has to be held at MAX as the sums are.
        EXPECT_EQ(GameService::RewardCoins(3), MAX);

        screens.Click(bank);
        if (bank == GameButton::VictoryMultiply) {
            // The multiplier asks for its advert after a wait and pays after the advert; the
            // continue button banks at once and needs neither.
            engine->RunFrames(40);
            WatchAdvert();
        }
        EXPECT_EQ(OnDisk()["Coins"], MAX) << static_cast<int>(bank);
        EXPECT_EQ(OnDisk()["EpisodeCoins"], 0) << static_cast<int>(bank);
        EXPECT_EQ(OnDisk()["Keys"], MAX) << static_cast<int>(bank);
        engine->RunFrames(60 * 3);
    }
}

TEST_F(VictoryFlowTest, AFailedMultiplierAdvertGrantsNothingAndTheContinueStillBanks) {
    channel->SetAdMode(Platform::AdMode::Fail);
    WinLevel(1, 10);
    screens.Click(GameButton::VictoryMultiply);
    // Long enough for the wait before the advert and for its failure. The victory screen must stay
    // usable afterwards: no load has started, and the continue button still banks the 10 coins.
    engine->RunFrames(200);
    EXPECT_EQ(Stored().Coins, 0);
    EXPECT_TRUE(scenes.Loads.empty());

    screens.Click(GameButton::VictoryContinue);
    EXPECT_EQ(OnDisk()["Coins"], 10);
}

TEST_F(VictoryFlowTest, FourKeysOpenTheChestFirstAndItsCloseGoesOnWithTheSameLevel) {
    special.FortuneLevels = {1};
    Stored().Keys = 4;
    WinLevel(1);
    screens.Click(GameButton::VictoryContinue);
    EXPECT_EQ(Steps(), (Strings{"chest"}));

    Stored().Keys = 3; // the chest game left three: it opens again
    // A copy is needed because the call opens the chest again and replaces chest.Game.close while
    // the old action is still running. It also lets the test call the old action twice; the second
    // call must not open a third chest.
    const auto firstClose = chest.Game.close;
    firstClose();
    firstClose(); // a close action runs once
    EXPECT_EQ(Steps(), (Strings{"chest"}));

    // Without keys the chest step is passed over, and the chain moves on to the wheel for the same
    // level.
    Stored().Keys = 0;
    chest.Game.close();
    EXPECT_EQ(Steps(), (Strings{"wheel"}));
    // The level is recorded when the wheel opens, before its close action runs.
    EXPECT_EQ(OnDisk()["FortuneShownAtLevel"], json::array({1}));

    fortuna.Game.close();
    EXPECT_EQ(Steps(), (Strings{Load(EngineConstants::START_LEVEL_INDEX + 1)}));
}

TEST_F(VictoryFlowTest, AFortuneAndOfferLevelShowsTheWheelThenOffersOneAdvertAndTwoCoinItems) {
    special.FortuneLevels = {2};
    special.OfferLevels = {2};
    shop.Locked = {{"coins1", ContentDataCostType::Сurrency},
                   {"ad1", ContentDataCostType::Ads},
                   {"coins2", ContentDataCostType::Сurrency},
                   {"coins3", ContentDataCostType::Сurrency},
                   {"coins4", ContentDataCostType::Сurrency}};
    WinLevel(2);
    screens.Click(GameButton::VictoryContinue);
    EXPECT_EQ(Steps(), (Strings{"wheel"}));

    fortuna.Game.close();
    EXPECT_EQ(Steps(), (Strings{"hide all", "unload 14", "shop offer"}));
    // The advert item comes first although coins1 stands before it in the shop's list: the offer
    // is put together by cost type, then in list order. It stops at two coin items, so coins3 and
    // coins4 stay locked.
    const Strings offer{"ad1", "coins1", "coins2"};
    EXPECT_EQ(shop.OfferContentList(), offer);
    EXPECT_EQ(OnDisk()["ContentNotificationsList"], json(offer));
    EXPECT_EQ(OnDisk()["OfferShownAtLevel"], json::array({2}));
    for (const std::string& id : offer) {
        EXPECT_TRUE(ShopUtils::IsAvaible(id)) << id;
    }
    EXPECT_FALSE(ShopUtils::IsAvaible("coins3"));

    // Closing the shop continues the chain, and the handler must be gone after the first call, or
    // the second would load the level again.
    shop.OnShopClosed().Invoke();
    shop.OnShopClosed().Invoke(); // the close action removed itself
    EXPECT_EQ(Steps(), (Strings{Load(EngineConstants::START_LEVEL_INDEX + 2)}));
}

TEST_F(VictoryFlowTest, AnOfferLevelWithNothingToOfferGoesOnToTheNextStep) {
    special.OfferLevels = {1};
    WinLevel(1);
    screens.Click(GameButton::VictoryContinue);
    EXPECT_EQ(Steps(), (Strings{Load(EngineConstants::START_LEVEL_INDEX + 1)}));
    // The level counts as offered even though no shop opened, so the offer is not tried again
    // there.
    EXPECT_EQ(OnDisk()["OfferShownAtLevel"], json::array({1}));
}

TEST_F(VictoryFlowTest, TheNextLevelsNewsIsAnnouncedByTheUnlockBoxBeforeItLoads) {
    GameSettings& settings = Configs::Game.Get();
    const auto mechanicData = [](MechanicType type, std::string name, std::string templ,
                                 std::string noDeath) {
        UnlockMechanicData data;
        data.Type = type;
        data.Name = std::move(name);
        data.Template.Name = std::move(templ);
        data.NoDeathTemplate.Name = std::move(noDeath);
        return data;
    };
    settings.UnlockMechanics = {mechanicData(MechanicType::Saw, "Saw", "mechanics/Saw", "mechanics/SawSafe"),
                                mechanicData(MechanicType::Fan, "Fan", "mechanics/Fan", "")};
    UnlockLocationData garage;
    garage.Type = LocationType::Garage;
    garage.Name = "Garage";
    garage.Template.Name = "rooms/Garage";
    settings.UnlockLocations = {garage};
    // A box announces the event of the level after the one just won, so winning level 1 shows the
    // event of level 2.
    levelsData->OrderOfEvents = {{.Level = 2, .Type = LevelEventType::Mechanic, .Value = "Saw"},
                                 {.Level = 3, .Type = LevelEventType::Mechanic, .Value = "Fan"},
                                 {.Level = 4, .Type = LevelEventType::Location, .Value = "Garage"},
                                 {.Level = 5, .Type = LevelEventType::Mechanic, .Value = "Bomb"}};
    // With this set, a mechanic that has a NoDeathTemplate is shown by it: Saw appears as
    // mechanics/SawSafe.
    Configs::Remote.Get().Data.ForceInsteadDeath = true;
    const std::string mechanic = std::to_string(static_cast<int>(UnlockBoxItem::Mechanic));
    const std::string location = std::to_string(static_cast<int>(UnlockBoxItem::Location));
    const struct {
        int Level;
        std::string Shown; ///< Empty: no box, straight to the next level.
    } cases[] = {
        {1, "unlock box mechanics/SawSafe " + mechanic + " Saw"},
        {2, "unlock box mechanics/Fan " + mechanic + " Fan"},
        {3, "unlock box rooms/Garage " + location + " Garage"},
        {4, ""}, // a mechanic the configuration does not know
    };
    for (const auto& c : cases) {
        scenes.Loads.clear();
        WinLevel(c.Level);
        screens.Click(GameButton::VictoryContinue);
        const std::string next = Load(EngineConstants::START_LEVEL_INDEX + c.Level);
        if (c.Shown.empty()) {
            EXPECT_EQ(Steps(), (Strings{next})) << c.Level;
        } else {
            EXPECT_EQ(Steps(), (Strings{c.Shown})) << c.Level;
            // The load waits for the collect action; until then the box is the one step in the
            // story.
            unlockBox.Collect();
            EXPECT_EQ(Steps(), (Strings{next})) << c.Level;
        }
        engine->RunFrames(5);
    }
    // The garage box also changes the stored location, which then stays through the last row.
    EXPECT_EQ(Stored().Location, LocationType::Garage);
}

TEST_F(VictoryFlowTest, SkipCountsAsAWinBanksTheCoinsAndOpensNoNativeAdvert) {
    Stored().Level = 3;
    Norvo::Storage::Storage::Save();
    OpenScene(14);
    service->Init();
    service->AddCoins(6, {});
    screens.Click(GameButton::HudSkip);
    EXPECT_FALSE(service->GameOver()) << "nothing happens before the advert was watched";
    std::vector<bool> victories;
    ServicesEvents::OnVictory.Add([&](bool stage) { victories.push_back(stage); });

    WatchAdvert();

    EXPECT_EQ(victories.size(), 1u);
    // The level moves from 3 to 4 on disk although the bootstrap is disabled, so the skip does not
    // rely on its listener.
    EXPECT_EQ(OnDisk()["Level"], 4);
    EXPECT_EQ(OnDisk()["Coins"], 6);
    EXPECT_TRUE(channel->NativeAds().empty());
    const auto events = ChannelEvents();
    // Searches from the back to find the latest event of that name, as earlier ones may come from
    // the level start.
    const auto inGame = std::find_if(events.rbegin(), events.rend(),
                                     [](const json& e) { return e["event"] == "self_inGame"; });
    ASSERT_NE(inGame, events.rend());
    EXPECT_EQ((*inGame)["params"]["skip"], "1");
    engine->RunFrames(5);
    EXPECT_EQ(scenes.Loads.size(), 1u);
}

TEST_F(VictoryFlowTest, TheShopsGetMoneyButtonPaysAfterTheAdvertAndRefreshesTheShop) {
    Stored().Coins = 5;
    service->OnAddMoneyButton();
    EXPECT_EQ(Stored().Coins, 5);
    // Clears the lines written before the advert, so the payment and the shop's refresh are
    // checked on their own, in order.
    TakeStory();
    WatchAdvert();
    EXPECT_EQ(OnDisk()["Coins"], 5 + Configs::Game.Get().AddCoinsRewardAmount);
    EXPECT_EQ(TakeStory(), (Strings{"fly from shop 100", "update items", "select last"}));
}

TEST_F(VictoryFlowTest, RewardCoinsAreTheMultipliersExtraOverTheEpisodeCoins) {
    Stored().EpisodeCoins = 12;
    EXPECT_EQ(GameService::RewardCoins(1), 0);
    // The episode coins themselves are banked separately, so a multiplier of 5 adds four times 12,
    // which is 48, and a multiplier of 1 adds nothing.
    EXPECT_EQ(GameService::RewardCoins(5), 48);
}

TEST_F(VictoryFlowTest, TheRateUsPopupIsAskedForOnceFromTheRemoteLevelOn) {
    Platform::LocalPublisherSdk publisher;
    Platform::IPublisherSdk::SetCurrent(&publisher);
    Configs::Remote.Get().Data.RateUsAfterLevel = 3;
    WinLevel(2);
    EXPECT_FALSE(service->CheckRateUs()) << "before the remote level";
    WinLevel(3);
    // The limit is inclusive: with 3 as the remote level, winning level 3 is enough. The answer is
    // saved at once, so asking again gives false.
    EXPECT_TRUE(service->CheckRateUs());
    EXPECT_EQ(OnDisk()["RateUsIsShown"], true);
    EXPECT_FALSE(service->CheckRateUs()) << "once only";
    // The publisher lives on this test's stack, so the global pointer must be cleared before the
    // test returns.
    Platform::IPublisherSdk::SetCurrent(nullptr);
}

} // namespace
