/*
 * Tests the in-game HUD through touches on the screen, reading the outcome from what is shown,
 * from the stored record and from the calls noted by the game service. Where storage, remote
 * settings, level or shop matter, they are set before the HUD is opened, and tables that change
 * them open it again for each row. TakeCalls hands over the noted calls and empties the list, so a
 * check sees just what happened since the last one.
 */
#include "ScreensFixture.h"

#include "frame/IShopService.h"
#include "platform/engine/Time.h"
#include "support/Shown.h"
#include "ui/screens/GameUI.h"

#include <utility>

using namespace Platform;
using Testing::ScreensTest;
using Testing::Shown;

namespace {

/// A shop that is there and does nothing: the shop-button tutorial has somewhere to lead.
class StandingShop final : public Norvo::Engine::IShopService {
public:
    void SelectLastContent() override {}
    [[nodiscard]] bool IsPersonalization(const std::string&) const override { return false; }
    [[nodiscard]] ShopGetMoneyUI* GetMoneyButton() const override { return nullptr; }
    void UnlockItem(bool, const std::vector<const ContentData*>&) override {}
    void UpdateItems() override {}
    void OpenShop(bool, bool) override {}
    [[nodiscard]] bool CanOpenShop() const override { return Openable; }
    bool GetLockedItem(ContentDataCostType, std::string&) override { return false; }
    bool GetItem(const std::string&, const ContentData*&) override { return false; }
    // This accessor and the next return references, so they need members that live as long as the
    // shop.
    std::vector<std::string>& OfferContentList() override { return _offers; }
    Multicast<>& OnShopClosed() override { return _closed; }

    bool Openable = true; ///< False: the shop has no screens to show yet.

private:
    std::vector<std::string> _offers;
    Multicast<> _closed;
};

} // namespace

class HudTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Loading the UI root also installs the IGameScreens that the restart and skip tests bind
        // their clicks to, so it has to come before any test body.
        LoadRoot();
    }
    GameUI& OpenHud() { return Open<GameUI>(); }
    /// The HUD's menu controls, in one list for "all shown" / "all hidden" checks.
    static std::vector<bool> MenuControls(const GameUI& hud) {
        // The tests compare this list with five equal values, so a control added here needs their
        // count changed too.
        return {Shown(hud._toggleMusicButton.Get()), Shown(hud._toggleSoundButton.Get()),
                Shown(hud._toggleHapticButton.Get()), Shown(hud._openMenuButton), Shown(hud.MiniAdObj)};
    }
};

TEST_F(HudTest, TouchOnTheRestartButtonClicksItAndNeverReachesThePlayArea) {
    GameUI& hud = OpenHud();
    int restarts = 0;
    ASSERT_NE(IGameScreens::Current(), nullptr) << "the UI root installs the screens for the game service";
    ASSERT_TRUE(IGameScreens::Current()->BindClick(GameButton::HudRestart, [&] { ++restarts; }));
    // The restart button is hidden until a swipe, so one is sent before the button can be tapped.
    game.SausageSwiped().Invoke();
    engine->RunFrames(1);
    ASSERT_TRUE(Shown(hud.RestartButton.Get()));

    Tap(hud.RestartButton.Get());
    EXPECT_EQ(restarts, 1);
    // A tap that got through would have left PlayerStartedClick and PlayerEndedClick here.
    EXPECT_EQ(game.TakeCalls(), std::vector<std::string>{}) << "the play area under the button heard nothing";
}

TEST_F(HudTest, PlayAreaRelaysPressHoldAndReleaseToTheGameService) {
    OpenHud();
    const glm::vec2 middle{540.0f, 900.0f};
    Touch(middle, TouchPhase::Began);
    Touch(middle + glm::vec2(40.0f, 30.0f), TouchPhase::Moved);
    Touch(middle + glm::vec2(80.0f, 60.0f), TouchPhase::Moved);
    Touch(middle + glm::vec2(80.0f, 60.0f), TouchPhase::Ended);
    // Each move gives its own PlayerHold, so two moves between press and release make four calls
    // in this order.
    EXPECT_EQ(game.TakeCalls(), (std::vector<std::string>{"PlayerStartedClick", "PlayerHold", "PlayerHold",
                                                          "PlayerEndedClick"}));
}

TEST_F(HudTest, TogglesShowTheStoredSettingsAndFlipThem) {
    const UISettings& colours = Configs::UI.Get();
    // If the two colours were equal, the colour checks below would pass without any flip.
    ASSERT_NE(colours.ButtonOnColor, colours.ButtonOffColor);
    StorageData& stored = Norvo::Storage::Storage::Data();
    stored.MusicOn = false;
    stored.SoundOn = true;
    stored.HapticOn = false;
    GameUI& hud = OpenHud();
    struct Case {
        Ref<UI::Button> button;
        Ref<UI::Image> image;
        // Refers to the stored record itself, so it changes with the tap; the loop copies the old
        // value into before to compare against.
        const bool& flag;
        const char* call;
    };
    for (const Case& c : {Case{hud._toggleMusicButton, hud._musicImage, stored.MusicOn, "ToggleMusic"},
                          Case{hud._toggleSoundButton, hud._soundImage, stored.SoundOn, "ToggleSound"},
                          Case{hud._toggleHapticButton, hud._hapticImage, stored.HapticOn, "ToggleHaptic"}}) {
        const bool before = c.flag;
        EXPECT_EQ(c.image->Color, before ? colours.ButtonOnColor : colours.ButtonOffColor) << c.call;
        EXPECT_EQ(StruckThrough(*c.image), !before) << c.call;
        Tap(c.button.Get());
        EXPECT_EQ(game.TakeCalls(), std::vector<std::string>{c.call});
        EXPECT_EQ(c.flag, !before) << c.call;
        EXPECT_EQ(c.image->Color, before ? colours.ButtonOffColor : colours.ButtonOnColor) << c.call;
        EXPECT_EQ(StruckThrough(*c.image), before) << c.call;
    }
}

TEST_F(HudTest, FirstSwipeSwapsTheMenuControlsForRestartUntilTheNextLevelStart) {
    GameUI& hud = OpenHud();
    EXPECT_EQ(MenuControls(hud), std::vector<bool>(5, true));
    EXPECT_FALSE(Shown(hud.RestartButton.Get()));
    EXPECT_FALSE(Shown(hud.SkipButton.Get()));

    game.SausageSwiped().Invoke();
    EXPECT_EQ(MenuControls(hud), std::vector<bool>(5, false));
    EXPECT_TRUE(Shown(hud.RestartButton.Get()));
    EXPECT_FALSE(Shown(hud.SkipButton.Get()));

    // Opening the HUD again plays the part of the next level start.
    OpenHud();
    EXPECT_EQ(MenuControls(hud), std::vector<bool>(5, true));
    EXPECT_FALSE(Shown(hud.RestartButton.Get()));
}

TEST_F(HudTest, SkipReplacesRestartAfterTheFixedDelayInRealTimeEvenInSlowMotion) {
    // The remote carries its own delay; the HUD does not read it.
    UseRemote({.SkipInsteadRestart = true, .SkipButtonShowDelay = 2.0f});
    GameUI& hud = OpenHud();
    // At quarter speed, five real seconds are 1.25 s of game time, so a wait counted in game time
    // would still be running at the last check.
    Time::SetTimeScale(0.25f);
    game.SausageSwiped().Invoke();
    engine->RunFrames(60); // 1 s
    game.SausageSwiped().Invoke();
    // The total is now 297 frames, or 4.95 s, and six more make 5.05 s, on either side of a
    // five-second wait. The remote's 2 s would have shown the button already, and a wait restarted
    // by the second swipe would end at 6 s.
    engine->RunFrames(237);
    EXPECT_FALSE(Shown(hud.SkipButton.Get())) << "a second swipe does not restart the wait";
    engine->RunFrames(6);
    EXPECT_TRUE(Shown(hud.SkipButton.Get()));
    EXPECT_FALSE(Shown(hud.RestartButton.Get()));

    bool skipped = false;
    ASSERT_TRUE(IGameScreens::Current()->BindClick(GameButton::HudSkip, [&] { skipped = true; }));
    Tap(hud.SkipButton.Get());
    EXPECT_TRUE(skipped);
    EXPECT_EQ(game.TakeCalls(), std::vector<std::string>{});
    // The scale belongs to Time and not to the HUD, so the test puts it back itself.
    Time::SetTimeScale(1.0f);
}

TEST_F(HudTest, HidingTheHudCancelsThePendingSkipButton) {
    UseRemote({.SkipInsteadRestart = true});
    GameUI& hud = OpenHud();
    game.SausageSwiped().Invoke();
    // Four seconds, one short of the wait, so the button is still pending when the HUD is hidden.
    engine->RunFrames(240);
    hud.SetActive(false);
    EXPECT_EQ(hud._skipButtonShowDelayRoutine, nullptr);
    hud.SetActive(true);
    // Six more seconds cover both ways the button could wrongly return: the old wait running on,
    // with one second left, or a new one of five seconds started by showing the HUD.
    engine->RunFrames(360);
    EXPECT_FALSE(Shown(hud.SkipButton.Get()));
}

TEST_F(HudTest, ShopButtonShowsFromItsLevelOrInChannelAndCommonBuilds) {
    UseRemote({.ShowShopButtonAfterLevel = 5});
    struct Case {
        int level;
        const char* channel;
        bool shown;
    };
    // With the threshold at 5, level 4 is too early and level 5 is enough. Two of the channel
    // names show the button at level 1 already, and the last row shows that not every channel
    // does.
    for (auto [level, channelName, shown] :
         {Case{4, "local", false}, Case{5, "local", true}, Case{1, "common", true}, Case{1, "sucai", true},
          Case{1, "vivo", false}}) {
        ChannelSettings settings;
        settings.ChannelName = channelName;
        LocalChannelSdk build(settings);
        ChannelSdk::Use(&build);
        game.CurrentLevel = level;
        GameUI& hud = OpenHud();
        EXPECT_EQ(Shown(hud._shopButton.Get()), shown) << level << " " << channelName;
        // The build lives for one pass of the loop, so the fixture's channel is put back before it
        // is destroyed.
        ChannelSdk::Use(channel);
    }
}

TEST_F(HudTest, ShopTutorialTintShowsUntilTheFirstShopClick) {
    StandingShop shop;
    // Registered by the address of a local object, so it has to be unregistered before the test
    // returns.
    Services::Register<Norvo::Engine::IShopService>(&shop);
    UseRemote({.ShowShopButtonAfterLevel = 3});
    game.CurrentLevel = 3;
    GameUI& hud = OpenHud();
    ASSERT_TRUE(hud._tintImage->Enabled());
    EXPECT_FLOAT_EQ(hud._tintImage->Color.a, GameUI::SHOP_TUTORIAL_TINT);
    int shopOpened = 0;
    hud.OnShopButton.Add([&] { ++shopOpened; });

    Tap(hud._shopButton.Get());
    EXPECT_EQ(shopOpened, 1);
    EXPECT_FALSE(hud._tintImage->Enabled());
    EXPECT_TRUE(Norvo::Storage::Storage::Data().ShopButtonTutorialCompleted);
    // Drops the record held in memory, so the next read has to come from what was saved. The flag
    // survives only if the click stored it.
    Norvo::Storage::Storage::Forget();
    EXPECT_TRUE(Norvo::Storage::Storage::Data().ShopButtonTutorialCompleted) << "saved";

    OpenHud();
    EXPECT_FALSE(hud._tintImage->Enabled());
    Services::Unregister<Norvo::Engine::IShopService>(&shop);
}

TEST_F(HudTest, WithoutAShopTheShopTutorialNeverStandsBetweenTheFingerAndThePlayArea) {
    // A shop without its screens has nowhere to lead either.
    StandingShop shop;
    shop.Openable = false;
    Services::Register<Norvo::Engine::IShopService>(&shop);
    // The shipped remote starts the tutorial at level 15; one lowers it to level 1.
    for (auto [fromLevel, level] : {std::pair{15, 15}, std::pair{1, 5}}) {
        UseRemote({.ShowShopButtonAfterLevel = fromLevel});
        game.CurrentLevel = level;
        GameUI& hud = OpenHud();
        EXPECT_FALSE(hud._tintImage->Enabled()) << level;
        // Clears whatever was noted while the HUD opened, so that the tap alone is compared.
        game.TakeCalls();
        TapAt({540.0f, 900.0f});
        EXPECT_EQ(game.TakeCalls(), (std::vector<std::string>{"PlayerStartedClick", "PlayerEndedClick"}))
            << level;
    }
    Services::Unregister<Norvo::Engine::IShopService>(&shop);
}

TEST_F(HudTest, MenuButtonGoesToTheMainMenu) {
    GameUI& hud = OpenHud();
    game.TakeCalls();
    // Unlike the toggles, this field does not refer to a Button, so the component is fetched from
    // it first.
    Tap(hud._openMenuButton.Get()->GetComponent<UI::Button>());
    EXPECT_EQ(game.TakeCalls(), std::vector<std::string>{"LaunchMainMenu"});
}

TEST_F(HudTest, HideGameUIHidesTheControlsButNotThePlayArea) {
    Norvo::Storage::Storage::Data().HideGameUI = true;
    GameUI& hud = OpenHud();
    EXPECT_FALSE(Shown(hud.OtherUIObjects));
    EXPECT_TRUE(Shown(hud.PlayerReceiverObject));
    // Taps the spot where a hidden toggle sits. The touch must fall through to the play area and
    // leave the music setting alone.
    TapAt(CentreOf(hud._toggleMusicButton.Get()));
    EXPECT_EQ(game.TakeCalls(), (std::vector<std::string>{"PlayerStartedClick", "PlayerEndedClick"}));
}

TEST_F(HudTest, CaptionAndChannelPages) {
    game.CurrentLevel = 12;
    GameUI& hud = OpenHud();
    EXPECT_EQ(hud._levelText->Value, "LEVEL 12");
    // Clears requests made earlier, so that each tap in the loop is compared with exactly one
    // request.
    channel->TakeRequests();
    struct Case {
        Ref<UI::Button> button;
        ChannelRequestKind kind;
        const char* title;
    };
    for (const Case& c : {Case{hud.PrivacyButton, ChannelRequestKind::PrivacyPolicy, "Privacy Policy"},
                          Case{hud.UserAgreementButton, ChannelRequestKind::UserAgreement, "Terms of Use"}}) {
        Tap(c.button.Get());
        EXPECT_EQ(channel->TakeRequests(), (std::vector<ChannelRequest>{{c.kind, {}}}));
        const LocalPagePanel& page = channel->PagePanel();
        ASSERT_TRUE(page.IsShown()) << c.title;
        EXPECT_EQ(page.Title(), c.title);
        EXPECT_GT(page.Body().size(), 200u) << "the shipped text, not a placeholder";
        // No frame has run since the page was shown, so the UI is refreshed by hand before its
        // close button is tapped.
        ui->Refresh();
        Tap(page.CloseButton());
        engine->RunFrames(1);
        EXPECT_FALSE(page.IsShown()) << c.title;
    }
    game.TakeCalls();
    TapAt({540.0f, 900.0f});
    EXPECT_EQ(game.TakeCalls(), (std::vector<std::string>{"PlayerStartedClick", "PlayerEndedClick"}))
        << "closed, the page leaves the play area free";
}
