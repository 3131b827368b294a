/*
 * Plays the wheel and chest bonus rooms inside a launched game, mostly through taps, and checks
 * what is paid, what reaches the disk and when a room may close. A fake shop and gift box are
 * registered after the launch, so a test decides which item is on offer and when a gift is taken.
 * The room fixtures open with a callback that counts closings, which reveals both a lost and a
 * doubled close. The later tests use launches of their own for the whole chain after a victory, a
 * broken room, the keys strip and gifts without a gift box.
 */
#include "app/Solution.h"
#include "bonus/BonusPrizes.h"
#include "bonus/Chest.h"
#include "bonus/ChestGame.h"
#include "bonus/ChestGameService.h"
#include "bonus/FortunaController.h"
#include "bonus/FortunaGameService.h"
#include "economy/ShopUtils.h"
#include "frame/Configs.h"
#include "frame/EngineConstants.h"
#include "frame/IGiftBoxService.h"
#include "frame/ISceneService.h"
#include "frame/IShopService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/ContentDataCostType.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "support/GameScene.h"
#include "support/LevelLaunch.h"
#include "support/Shown.h"
#include "ui/UIController.h"
#include "ui/screens/ChestGameUI.h"
#include "ui/screens/FortunaGameUI.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/KeysContainer.h"

#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

using namespace Platform;
using Norvo::Engine::ChestGameService;
using Norvo::Engine::FortunaGameService;

namespace {

using Testing::Stored;

using Testing::Screen;
using Testing::Shown;

/// A shop that hands out the locked items it is given, one per call.
class FakeShop final : public Norvo::Engine::IShopService {
public:
    // Items are handed out from the front; an empty queue stands for a shop with nothing left to
    // unlock.
    std::deque<std::string> Locked;
    std::vector<std::string> OfferList;
    Multicast<> Closed;

    void SelectLastContent() override {}
    [[nodiscard]] bool IsPersonalization(const std::string&) const override { return false; }
    [[nodiscard]] ShopGetMoneyUI* GetMoneyButton() const override { return nullptr; }
    void UnlockItem(bool, const std::vector<const ContentData*>&) override {}
    void UpdateItems() override {}
    void OpenShop(bool, bool) override {}
    // A successful call removes the item, so {"skin-a", "skin-b"} gives each id once and then
    // false. On false the caller's id is left untouched.
    bool GetLockedItem(ContentDataCostType costType, std::string& id) override {
        if (costType != ContentDataCostType::Сurrency || Locked.empty()) {
            return false;
        }
        id = Locked.front();
        Locked.pop_front();
        return true;
    }
    bool GetItem(const std::string&, const ContentData*&) override { return false; }
    std::vector<std::string>& OfferContentList() override { return OfferList; }
    Multicast<>& OnShopClosed() override { return Closed; }
};

/// A gift box that keeps each prize on screen until the test takes it.
class FakeGiftBox final : public Norvo::Engine::IGiftBoxService {
public:
    // One entry per gift in order of showing: a coin amount as text, an item by its id, and an
    // empty id as "coins".
    std::vector<std::string> Shown;
    // Set while a gift waits on screen. Showing another gift before Take replaces the callback.
    std::function<void()> Pending;

    void ShowGiftBox(int coins, std::function<void()> onCollect) override {
        Shown.push_back(std::to_string(coins));
        Pending = std::move(onCollect);
    }
    void ShowGiftBox(const std::string& itemID, std::function<void()> onCollect) override {
        Shown.push_back(itemID.empty() ? "coins" : itemID);
        Pending = std::move(onCollect);
    }
    // The callback is moved out before it runs, so it may show a further gift that stays pending.
    // Taking with nothing pending does nothing.
    void Take() {
        if (auto collect = std::exchange(Pending, nullptr)) {
            collect();
        }
    }
};

/// The game on level 1 with a fake shop and gift box in place, ready to open a bonus room.
class BonusRoomTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(launch.Started());
        // Registered after the launch has started, so that the fakes are the services in place
        // when a room opens.
        Services::Register<Norvo::Engine::IShopService>(&shop);
        Services::Register<Norvo::Engine::IGiftBoxService>(&gifts);
    }
    void TearDown() override {
        // The fakes are declared after the launch and so are destroyed before it. Without this the
        // running game would be left with pointers to dead services.
        Services::Unregister<Norvo::Engine::IShopService>(&shop);
        Services::Unregister<Norvo::Engine::IGiftBoxService>(&gifts);
    }
    /// Runs while the fade curtain lifts off the room just loaded.
    void WaitForCurtain() {
        // The condition never holds, so this always runs the full second; its false result means
        // nothing.
        launch.RunUntil([] { return false; }, 1.0);
    }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10.0) {
        return launch.RunUntil(condition, seconds);
    }
    void Tap(const Ref<UI::Button>& button) {
        // A failed assertion leaves this helper but not the test that called it, so the test goes
        // on after the missed tap.
        ASSERT_TRUE(Shown(button));
        launch.Play().Frame(); // a block shown this frame is laid out by the next
        launch.Play().Tap(*button);
    }
    void PressBack() {
        // Press and release get a frame each, so that the game sees the key held down before it
        // goes up.
        Input::State().KeyDown(BACK_KEY);
        launch.Play().Frame();
        Input::State().KeyUp(BACK_KEY);
        launch.Play().Frame();
    }
    void SetAds(AdMode mode) {
        auto* channel = dynamic_cast<LocalChannelSdk*>(ChannelSdk::Current());
        // Advert behaviour can be set on the local channel alone, so any other channel fails the
        // test here.
        ASSERT_NE(channel, nullptr);
        channel->SetAdMode(mode);
    }
    // Reads the save file itself, which shows that a value was stored and not merely changed in
    // memory. Exceptions are switched off, so bad JSON gives a discarded value.
    [[nodiscard]] nlohmann::json OnDisk() const {
        std::ifstream file(launch.SaveFolder().Path() / "storage.json");
        return nlohmann::json::parse(file, nullptr, false);
    }

    Testing::LevelLaunch launch{1};
    FakeShop shop;
    FakeGiftBox gifts;
    // Counts the calls of the callback passed when a room is opened.
    int closed = 0;
};

class WheelVisit : public BonusRoomTest {
protected:
    void Open() {
        Services::FortunaGame()->OpenFortunaGame([this] { ++closed; });
        // Opening loads a scene, so the room is awaited, then the curtain, and only then is the
        // screen looked up.
        ASSERT_TRUE(RunUntil([] { return FortunaGameService::Instance->IsOpen(); }));
        WaitForCurtain();
        screen = Screen<FortunaGameUI>();
        ASSERT_NE(screen, nullptr);
    }
    /// Runs until the spin under way has stopped and its prize has been paid (taking a gift).
    void SettleSpin() {
        // Coins end the prize by themselves, but a gift waits to be taken, so either state ends
        // the wait. Take is harmless after coins.
        ASSERT_TRUE(RunUntil(
            [this] { return !FortunaGameService::Instance->PrizeUnderWay() || gifts.Pending; }, 90.0));
        gifts.Take();
        ASSERT_FALSE(FortunaGameService::Instance->PrizeUnderWay());
    }
    /// A later visit on a wheel of 40-coin slots, its advert spin turning.
    void StartSpinForCoins() {
        // With the free spin used up, the advert button is the one on offer. Slots are set before
        // the room opens, and with equal amounts and no gifts any result pays 40.
        Stored().FirstFortunaSpin = false;
        for (auto& amount : Configs::Remote.Get().Data.FortunaCoins) {
            amount = SLOT_COINS;
        }
        Configs::Remote.Get().Data.FortunaGifts = 0;
        Open();
        Tap(screen->SpinAdsButton);
        ASSERT_TRUE(RunUntil([] { return FortunaGameService::Instance->PrizeUnderWay(); }, 5.0));
    }
    static constexpr int SLOT_COINS = 40;
    FortunaGameUI* screen = nullptr;
};

TEST_F(WheelVisit, TheFirstSpinIsFreeAndAGiftThenSpinsCostAdvertsUntilOnlyContinueIsLeft) {
    ASSERT_TRUE(Stored().FirstFortunaSpin);
    shop.Locked = {"skin-a", "skin-b", "skin-c"};
    Open();
    EXPECT_TRUE(Shown(screen->FirstSpinBlock));
    EXPECT_FALSE(Shown(screen->AdsSpinBlock));
    EXPECT_FALSE(Shown(screen->ContinueButton));

    Tap(screen->SpinButton);
    EXPECT_FALSE(Shown(screen->FirstSpinBlock)) << "the blocks hide while the wheel turns";
    ASSERT_TRUE(RunUntil([this] { return gifts.Pending != nullptr; }, 90.0));
    EXPECT_EQ(gifts.Shown, std::vector<std::string>{"skin-a"});
    gifts.Take();
    // The free spin is marked as used in the save file, so a restart would not offer it again.
    EXPECT_FALSE(OnDisk()["FirstFortunaSpin"].get<bool>());
    EXPECT_TRUE(Shown(screen->AdsSpinBlock));

    // The configured count includes the free spin: with a count of 4, this loop makes three advert
    // spins.
    const int spins = Configs::Remote.Get().Data.FortunaSpinsCount;
    for (int spin = 1; spin < spins; ++spin) {
        const int coinsBefore = Stored().Coins;
        const std::size_t giftsBefore = gifts.Shown.size();
        Tap(screen->SpinAdsButton);
        ASSERT_TRUE(RunUntil([] { return FortunaGameService::Instance->PrizeUnderWay(); }, 5.0))
            << "advert, then spin";
        SettleSpin();
        // The slot is left to chance, so either more coins or one more gift counts as payment.
        EXPECT_TRUE(Stored().Coins > coinsBefore || gifts.Shown.size() > giftsBefore)
            << "spin " << spin << " paid";
    }
    EXPECT_FALSE(Shown(screen->AdsSpinBlock));
    EXPECT_TRUE(Shown(screen->ContinueButton));
    Tap(screen->ContinueButton);
    EXPECT_EQ(closed, 1);
    // The callback comes at once, while the scene takes some frames to unload.
    EXPECT_TRUE(RunUntil([this] { return !launch.Host().Engine().Scenes().GetSceneByName("FortunaGame"); }));
}

TEST_F(WheelVisit, AWheelWithoutGiftSlotsStillEndsItsFreeSpin) {
    // The free spin normally ends on a gift. With no gift slot to aim for, it still has to stop
    // and pay.
    Configs::Remote.Get().Data.FortunaGifts = 0;
    Open();
    Tap(screen->SpinButton);
    SettleSpin();
    // Which block appears depends on how many spins the remote settings allow, so both are
    // accepted.
    EXPECT_TRUE(Shown(screen->AdsSpinBlock) || Shown(screen->ContinueButton));
}

TEST_F(WheelVisit, LeavingDuringASpinWaitsForItsPrizeAndPaysItOnce) {
    const int before = Stored().Coins;
    StartSpinForCoins();
    // The request to leave is remembered: the room closes after the prize is paid, without a
    // second press.
    PressBack();
    EXPECT_EQ(closed, 0) << "the wheel does not close under a spin";
    ASSERT_TRUE(RunUntil([this] { return closed > 0; }, 90.0));
    EXPECT_EQ(Stored().Coins, before + SLOT_COINS);
    EXPECT_EQ(OnDisk()["Coins"].get<int>(), before + SLOT_COINS);
    // A further press after closing must not run the callback again.
    PressBack();
    EXPECT_EQ(closed, 1);
}

TEST_F(WheelVisit, ASceneChangeDuringASpinGrantsItsPrizeAndDoesNotGoOnWithTheVictoryFlow) {
    const int before = Stored().Coins;
    StartSpinForCoins();
    Services::Scene()->BeginLoadScene(EngineConstants::START_LEVEL_INDEX, true);
    ASSERT_TRUE(RunUntil([] { return !FortunaGameService::Instance->IsOpen(); }));
    // Twelve more seconds give a second payment or a late callback time to show up before the
    // checks.
    launch.RunUntil([] { return false; }, 12.0);
    EXPECT_EQ(Stored().Coins, before + SLOT_COINS);
    // The player has already gone to another scene, so the callback that would carry on from the
    // victory must not run.
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(Shown(Ref<GameObject>(&screen->GetGameObject())));
}

class ChestVisit : public BonusRoomTest {
protected:
    void Open(int keys) {
        // The keys are in the record before the room opens, as they would be for a player arriving
        // from a level.
        Stored().Keys = keys;
        Services::ChestGame()->OpenChestGame([this] { ++closed; });
        ASSERT_TRUE(RunUntil([] { return ChestGameService::Instance->IsOpen(); }));
        WaitForCurtain();
        // Looked up anew at each opening, since tests that open the room repeatedly get a new
        // scene each time.
        room = ChestGame::Instance;
        screen = Screen<ChestGameUI>();
        ASSERT_TRUE(room != nullptr && screen != nullptr);
    }
    /// A tap on the chest's middle, as a finger would give it.
    void TapChest(const Chest& chest) {
        // Aims half a unit above the chest's origin, taken through its transform and the camera to
        // screen pixels; the depth is dropped for the touch.
        const glm::vec3 at =
            Camera::Main()->WorldToScreenPoint(chest.GetTransform().TransformPoint({0, 0.5f, 0}));
        // The result is ignored on purpose: when taps stay blocked, the touch is still sent after
        // two seconds, and the test can check that it had no effect.
        RunUntil([this] { return room->TakesTaps(); }, 2.0);
        Input::State().TouchDown(0, glm::vec2(at));
        launch.Play().Frame();
        Input::State().TouchUp(0, glm::vec2(at));
        launch.Play().Frame();
    }
    // Gives the first unopened chest of the type in the room's order, or null when none is left.
    Chest* Closed(ChestData::ChestItemType type) {
        for (const auto& chest : room->Chests) {
            if (!chest->IsOpened() && chest->Data.Type == type) {
                return chest.Get();
            }
        }
        return nullptr;
    }
    ChestGame* room = nullptr;
    ChestGameUI* screen = nullptr;
};

TEST_F(ChestVisit, OneChestHoldsTheBestPrizeAndTheOthersRemoteCoinAmounts) {
    struct Case {
        std::deque<std::string> locked;
        std::string itemId;
        bool coinsShown;
    };
    // The first case has an item to win, the second an empty shop, where the best prize turns into
    // coins.
    for (const Case& c : {Case{{"skin-a"}, "skin-a", false}, Case{{}, "", true}}) {
        shop.Locked = c.locked;
        Open(3);
        ASSERT_GE(room->Chests.size(), 6u);
        int items = 0;
        const std::vector<int>& amounts = Configs::Remote.Get().Data.ChestCoins;
        for (const auto& chest : room->Chests) {
            ASSERT_TRUE(chest->IsSetuped());
            if (chest->Data.Type == ChestData::ChestItemType::Item) {
                ++items;
                // The best prize keeps the item type even when the shop has nothing; an empty id
                // then marks it as coins. That is why one such chest is expected in both cases.
                EXPECT_EQ(chest->Data.ItemId, c.itemId);
            } else {
                EXPECT_NE(std::find(amounts.begin(), amounts.end(), chest->Data.Coins), amounts.end());
            }
        }
        EXPECT_EQ(items, 1);
        EXPECT_EQ(Shown(screen->_prizeCoinsBlock), c.coinsShown);
        EXPECT_EQ(Shown(screen->_prizeItemBlock), !c.coinsShown);
        if (c.coinsShown) {
            EXPECT_EQ(screen->_bestPrizeCoins->Value, "500");
        }
        // The screen offers the way out when no keys are left, and it has to be told of the
        // changed count before the button can be tapped.
        Stored().Keys = 0;
        ChestGameService::Instance->UpdateUI(false);
        Tap(screen->NoThanksButton);
        // Waits for the unload, so that the next case opens a new room and not the one being left.
        ASSERT_TRUE(
            RunUntil([this] { return !launch.Host().Engine().Scenes().GetSceneByName("ChestGame"); }));
    }
    EXPECT_EQ(closed, 2);
}

TEST_F(ChestVisit, EachKeyOpensOneChestAndItsCoinsAreSavedAtTheTap) {
    Open(3);
    int expected = Stored().Coins;
    for (int key = 3; key > 0; --key) {
        // Coin chests are chosen so that no gift interrupts the run. The amount is read before the
        // tap and added to the expected balance.
        Chest* chest = Closed(ChestData::ChestItemType::Coins);
        ASSERT_NE(chest, nullptr);
        expected += chest->Data.Coins;
        TapChest(*chest);
        EXPECT_TRUE(chest->IsOpened());
        // The first pass has three keys and must leave two in the file, together with the coins,
        // so that quitting during the opening loses nothing.
        EXPECT_EQ(OnDisk()["Keys"].get<int>(), key - 1);
        EXPECT_EQ(OnDisk()["Coins"].get<int>(), expected) << "saved before the prize shows";
        launch.RunUntil([] { return false; }, 0.5);
        EXPECT_EQ(static_cast<int>(screen->Keys().size()), key - 1)
            << "the key row follows once the prize shows";
    }
    // All three keys are gone by now, so the chest must stay shut and the screen must offer more
    // keys instead.
    Chest* more = Closed(ChestData::ChestItemType::Coins);
    TapChest(*more);
    EXPECT_FALSE(more->IsOpened()) << "no key left";
    EXPECT_TRUE(Shown(screen->DontHaveKeysBlock));
    EXPECT_FALSE(Shown(screen->HaveKeysBlock));
    EXPECT_FALSE(OnDisk()["FirstChestRoomOpen"].get<bool>());
}

TEST_F(ChestVisit, TheKeysAdvertGivesThreeKeysOnlyWhenWatched) {
    struct Case {
        AdMode mode;
        int keys;
    };
    // A failing advert and a missing one both leave the count at zero; watching one to the end
    // gives three.
    for (auto [mode, keys] : {Case{AdMode::Fail, 0}, {AdMode::None, 0}, {AdMode::Watch, 3}}) {
        SetAds(mode);
        Open(0);
        ASSERT_TRUE(Shown(screen->DontHaveKeysBlock));
        Tap(screen->GetKeysButton);
        // Runs the full four seconds, because a refused advert changes nothing that could be
        // waited for.
        launch.RunUntil([] { return false; }, 4.0);
        EXPECT_EQ(Stored().Keys, keys) << static_cast<int>(mode);
        EXPECT_EQ(Shown(screen->HaveKeysBlock), keys > 0);
        EXPECT_EQ(static_cast<int>(screen->Keys().size()), keys);
        // Puts the count back to zero, which the next case expects and which brings back the
        // button for leaving.
        Stored().Keys = 0;
        ChestGameService::Instance->UpdateUI(false);
        Tap(screen->NoThanksButton);
        ASSERT_TRUE(
            RunUntil([this] { return !launch.Host().Engine().Scenes().GetSceneByName("ChestGame"); }));
    }
}

TEST_F(ChestVisit, TheBestPrizeBlocksTapsAndAnyCloseUntilItsGiftIsTaken) {
    shop.Locked = {"skin-a"};
    // Six keys leave plenty over, so a tap that does nothing later cannot be put down to missing
    // keys.
    Open(6);
    Chest* best = Closed(ChestData::ChestItemType::Item);
    ASSERT_NE(best, nullptr);
    TapChest(*best);
    ASSERT_TRUE(RunUntil([this] { return gifts.Pending != nullptr; }, 2.0));
    EXPECT_EQ(gifts.Shown, std::vector<std::string>{"skin-a"});
    EXPECT_FALSE(screen->ActiveSelf()) << "the gift screen stands alone";

    Chest* other = Closed(ChestData::ChestItemType::Coins);
    TapChest(*other);
    EXPECT_FALSE(other->IsOpened()) << "taps wait for the gift";
    // This close request has to be kept, not lost: no further press follows before the room is
    // expected to close.
    PressBack();
    EXPECT_EQ(closed, 0) << "leaving waits for the gift";

    gifts.Take();
    // No frame runs after the gift is taken, so the close must happen within the callback itself.
    EXPECT_EQ(closed, 1) << "the close asked for meanwhile goes ahead";
    EXPECT_EQ(gifts.Shown.size(), 1u);
}

/// A gift screen of one button, shown by a gift box that hands the prize out when it is pressed.
class OnScreenGiftBox final : public Norvo::Engine::IGiftBoxService {
public:
    class Screen final : public BaseUI {};

    // Needs the UI controller, so it can be built only once the game has started. The button's
    // listener keeps a pointer to this box, which therefore must not be moved.
    OnScreenGiftBox() {
        GameObject* object =
            GameObject::Create("TestGift", UIController::Instance->GetGameObject().GetScene());
        object->GetTransform().SetParent(&UIController::Instance->Root()->GetTransform(), false);
        auto* rect = object->AddComponent<UI::RectTransform>();
        // The anchors span 0.3 to 0.7 across and 0.3 to 0.4 upwards, a wide strip that scales with
        // the screen.
        rect->AnchorMin = {0.3f, 0.3f};
        rect->AnchorMax = {0.7f, 0.4f};
        object->AddComponent<UI::Image>();
        auto* button = object->AddComponent<UI::Button>();
        button->OnClick.AddListener([this] { Take(); });
        _screen = object->AddComponent<Screen>();
        UIController::Instance->Register(*_screen);
        // Hidden once it is registered, until a gift is shown.
        object->SetActive(false);
    }
    void ShowGiftBox(int, std::function<void()> onCollect) override { Show(std::move(onCollect)); }
    void ShowGiftBox(const std::string&, std::function<void()> onCollect) override {
        Show(std::move(onCollect));
    }
    int Taken = 0;

private:
    void Show(std::function<void()> onCollect) {
        // The callback is stored before the button appears, so a press always finds it.
        _pending = std::move(onCollect);
        _screen->SetActive(true);
    }
    // The screen is hidden and the callback moved out before it runs, so the callback may show the
    // next gift straight away.
    void Take() {
        _screen->SetActive(false);
        ++Taken;
        if (auto collect = std::exchange(_pending, nullptr)) {
            collect();
        }
    }
    Screen* _screen = nullptr;
    std::function<void()> _pending;
};

/// The first level won from its solution with keys to spend, then continued as a player would: every
/// chest opened, the best prize taken from the gift screen when there is one, then the next level.
TEST(BonusChain, KeysAfterAVictoryGoThroughTheChestRoomAndOnToTheNextLevel) {
    // The chain has to work both without the test's gift screen and with it, each time from a new
    // launch.
    for (const bool giftScreen : {false, true}) {
        Testing::LevelLaunch launch{1};
        ASSERT_TRUE(launch.Started());
        // Built in place, since the button keeps its address, and declared after the launch so
        // that it goes away first.
        std::optional<OnScreenGiftBox> giftBox;
        if (giftScreen) {
            giftBox.emplace();
            Services::Register<Norvo::Engine::IGiftBoxService>(&*giftBox);
        }
        // The keys are given before the level is won, so the victory flow finds them and leads to
        // the chest room.
        Stored().Keys = 6;
        std::ifstream file(std::string(SKEWER_DATA_DIR) + "/solutions/Level 001.json");
        auto solution = Skewer::Solution::Parse(nlohmann::json::parse(file, nullptr, false));
        ASSERT_TRUE(solution) << solution.Error();
        for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
            // All swipes are queued before play starts; each carries its own start time.
            launch.Play().Add(swipe);
        }
        ASSERT_EQ(launch.Play().PlayUntil(solution->VictoryWithin), Skewer::LevelPlay::Outcome::Victory);
        // Episode coins are still apart from the balance here. Adding them means that banking
        // alone cannot pass for payment by the chests.
        const int coins = Stored().Coins + Stored().EpisodeCoins;
        bool sawChestRoom = false;
        // The chest room is passed through while the chain plays itself, so a listener notes it.
        // The listener refers to local variables and is removed before they go out of scope.
        const int sceneLoaded = ServicesEvents::OnSceneLoaded.Add([&] {
            sawChestRoom =
                sawChestRoom || Services::Scene()->BuildIndex() == EngineConstants::CHEST_GAME_INDEX;
        });
        ASSERT_TRUE(launch.Play().ContinueFromVictory(60.0)) << giftScreen;
        ServicesEvents::OnSceneLoaded.Remove(sceneLoaded);
        EXPECT_TRUE(sawChestRoom);
        EXPECT_EQ(launch.Play().Level(), 2);
        std::ifstream saved(launch.SaveFolder().Path() / "storage.json");
        const nlohmann::json disk = nlohmann::json::parse(saved, nullptr, false);
        EXPECT_EQ(disk["Keys"].get<int>(), 0) << "every key spent";
        EXPECT_GT(disk["Coins"].get<int>(), coins) << "the chests paid";
        EXPECT_EQ(disk["Level"].get<int>(), 2);
        if (giftBox) {
            // Exactly one of the six opened chests leads to the gift screen; the others pay coins
            // directly.
            EXPECT_EQ(giftBox->Taken, 1) << "the best prize was taken from its screen";
            Services::Unregister<Norvo::Engine::IGiftBoxService>(&*giftBox);
        }
    }
}

} // namespace

namespace {

TEST(BrokenBonusRoom, ABrokenChestRoomIsLeftOutAndTheKeysAreKept) {
    Testing::TempFolder data;
    // Works on a copy, so the shipped data stays whole and the other tests are not affected.
    std::filesystem::copy(SKEWER_DATA_DIR, data.Path(), std::filesystem::copy_options::recursive);
    // The text stops inside the objects list, so it cannot be parsed and the room cannot load.
    data.Write("scenes/ChestGame.json", "{ \"name\": \"ChestGame\", \"objects\": [");
    Testing::GameHarness game;
    game.AssetsDir = data.Path();
    ASSERT_TRUE(game.Launch()) << game.Error();
    ASSERT_TRUE(game.RunUntil([&] { return game.SceneLoaded("Level 001"); }, std::chrono::seconds(20)));
    Stored().Keys = 3;
    // Saved first, so the file holds three keys before the room fails and the last check can
    // compare against it.
    Norvo::Storage::Storage::Save();
    int closed = 0;
    Services::ChestGame()->OpenChestGame([&] { ++closed; });
    // The chest service disappears when its room is given up, which is the sign waited for here.
    ASSERT_TRUE(game.RunUntil([] { return Services::ChestGame() == nullptr; }, std::chrono::seconds(5)));
    EXPECT_TRUE(game.RunUntil([&] { return game.SceneLoaded("MainMenu"); }, std::chrono::seconds(5)))
        << "the game goes on from the broken room";
    // The callback stays unused: the game recovers by going to the main menu, not by carrying on
    // from the room.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(game.StoredOnDisk()["Keys"], 3);
}

} // namespace

namespace {

TEST(KeysStrip, APickedKeyShowsTheKeysHeldAndThenFadesAway) {
    Testing::LevelLaunch launch{1};
    ASSERT_TRUE(launch.Started());
    GameUI* hud = Screen<GameUI>();
    ASSERT_NE(hud, nullptr);
    auto* strip = dynamic_cast<KeysContainer*>(hud->KeysDisplay);
    ASSERT_NE(strip, nullptr) << "the HUD's keys row is the strip";
    EXPECT_EQ(strip->Alpha(), 0.0f);

    // Two keys held and one just picked up make three on the strip; with the hidden sample that is
    // four children.
    hud->ShowKeys(2, 1);
    launch.RunUntil([&] { return strip->Alpha() >= 1.0f; }, 1.0);
    EXPECT_EQ(strip->Alpha(), 1.0f);
    EXPECT_EQ(strip->GetTransform().ChildCount(), 1 + 3) << "the hidden sample and three keys";
    hud->ShowKeys(0, 1);
    // Half a second lets the keys of the first showing be removed before the children are counted:
    // one key and the sample.
    launch.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(strip->GetTransform().ChildCount(), 1 + 1) << "an earlier showing leaves no key behind";
    EXPECT_TRUE(launch.RunUntil([&] { return strip->Alpha() == 0.0f; }, 5.0));
}

} // namespace

namespace {

TEST(GiftWithoutGiftBox, AnItemGiftUnlocksTheItemOnceAndAnythingElseIsTheCoinGift) {
    Testing::LevelLaunch launch{1};
    ASSERT_TRUE(launch.Started());
    // A build without a gift box: the gifts go straight into the record.
    Norvo::Engine::IGiftBoxService* giftBox = Services::GiftBox();
    // The real gift box is kept aside and put back at the end, so that the launch shuts down with
    // its own service registered.
    Services::Register<Norvo::Engine::IGiftBoxService>(nullptr);
    std::string locked;
    // A real shop is used here, so the id names an item that can actually be unlocked.
    ASSERT_TRUE(Services::Shop()->GetLockedItem(ContentDataCostType::Сurrency, locked));
    const int giftCoins = Configs::Remote.Get().Data.GiftCoins;
    struct Case {
        std::string id;
        int coins; ///< What the gift adds to the balance.
    };
    // The second gift of the same item finds it owned: it is not given twice, the coin gift comes instead.
    for (const Case& c :
         {Case{locked, 0}, Case{locked, giftCoins}, Case{"", giftCoins}, Case{"no-such-item", giftCoins}}) {
        // Read anew for each case, because all four share one record and the coin gifts add up.
        const int before = Stored().Coins;
        int collected = 0;
        BonusPrizes::ShowGift(c.id, [&] { ++collected; });
        // Checked without running a frame: with no screen to wait for, the callback has to be
        // called before ShowGift returns, and once only.
        EXPECT_EQ(collected, 1) << c.id;
        EXPECT_EQ(Stored().Coins - before, c.coins) << c.id;
    }
    EXPECT_TRUE(ShopUtils::IsUnlocked(locked));
    Services::Register(giftBox);
}

} // namespace
