/*
 * Drives the shipped screens as a player would and checks what they show and what they ask for. A
 * test loads the root, sets the level, config or stored record it needs, opens a screen and taps
 * its controls through the UI system. Results are read back from the widgets, from the calls the
 * recording game service wrote down or from the saved file. Config values go in before the root is
 * loaded, while levels and stored values may change later and are picked up when the screen is
 * opened again.
 */
#include "ScreensFixture.h"

#include "frame/GameSettings.h"
#include "support/Shown.h"
#include "ui/screens/DefeatUI.h"
#include "ui/screens/EndScreenUI.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/ScreenHelpers.h"
#include "ui/screens/ShopButtonUI.h"
#include "ui/screens/TitleUI.h"
#include "ui/screens/VictoryUI.h"

#include <fstream>
#include <sstream>

using namespace Platform;
using Testing::ScreensTest;
using Testing::Shown;

namespace {

// Gives an empty string when the file cannot be opened, so a save that never happened fails the
// searches made in the text.
std::string StoredFile(const std::filesystem::path& folder) {
    std::ifstream file(folder / "storage.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST_F(ScreensTest, ShippedRootBuildsEveryScreenHiddenWithItsControls) {
    // Has to exist before the root is loaded to catch the errors logged while loading.
    Testing::LogCapture log;
    UIController& controller = LoadRoot();
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors.empty()) << log.Errors.front();
    auto* title = controller.Get<TitleUI>();
    auto* hud = controller.Get<GameUI>();
    auto* defeat = controller.Get<DefeatUI>();
    auto* end = controller.Get<EndScreenUI>();
    ASSERT_TRUE(title && hud && defeat && end);
    // The element type is spelled out because the four pointers have different types, from which a
    // common one cannot be deduced.
    for (const BaseUI* screen : std::initializer_list<const BaseUI*>{title, hud, defeat, end}) {
        EXPECT_FALSE(screen->ActiveSelf()) << screen->GetGameObject().Name();
    }
    EXPECT_TRUE(title->PlayButton && title->_musicImage && title->_soundImage && title->_shopButton);
    EXPECT_TRUE(hud->RestartButton && hud->SkipButton && hud->PlayerReceiverObject && hud->OtherUIObjects &&
                hud->_tintImage && hud->_levelText && hud->_hapticImage);
    EXPECT_TRUE(defeat->RestartButton && defeat->NextButton);
    EXPECT_TRUE(end->_levelsButton);
}

// Binds a handler to each button through the screens interface, fires the control's own event and
// expects exactly that button back. A binding joined to the wrong control would report another
// button or none.
TEST_F(ScreensTest, GameServiceBindingsReachTheScreensButtons) {
    LoadRoot();
    IGameScreens* screens = IGameScreens::Current();
    ASSERT_NE(screens, nullptr);
    std::vector<GameButton> clicked;
    struct Case {
        GameButton button;
        UI::Button* control;
    };
    auto* title = UIController::Instance->Get<TitleUI>();
    auto* hud = UIController::Instance->Get<GameUI>();
    auto* defeat = UIController::Instance->Get<DefeatUI>();
    for (auto [button, control] : {Case{GameButton::TitlePlay, title->PlayButton.Get()},
                                   Case{GameButton::DefeatNext, defeat->NextButton.Get()},
                                   Case{GameButton::DefeatRestart, defeat->RestartButton.Get()},
                                   Case{GameButton::HudRestart, hud->RestartButton.Get()},
                                   Case{GameButton::HudSkip, hud->SkipButton.Get()}}) {
        // The button is captured by value because the binding outlives this turn of the loop; the
        // list is shared by reference. Earlier handlers stay bound, so a single entry also shows
        // that none of them answers to this control.
        ASSERT_TRUE(screens->BindClick(button, [&clicked, button] { clicked.push_back(button); }));
        control->OnClick.Invoke(); // the screens are hidden; the event is what the binding joins
        ASSERT_EQ(clicked.size(), 1u);
        EXPECT_EQ(clicked.back(), button);
        clicked.clear();
    }
    auto* victory = UIController::Instance->Get<VictoryUI>();
    for (auto [button, control] : {Case{GameButton::VictoryContinue, victory->ContinueButton.Get()},
                                   Case{GameButton::VictoryNoThanks, victory->NoThanksButton.Get()},
                                   Case{GameButton::VictoryContinueOne, victory->ContinueOneBtn.Get()},
                                   Case{GameButton::VictoryRestart, victory->RestartButton.Get()}}) {
        ASSERT_TRUE(screens->BindClick(button, [&clicked, button] { clicked.push_back(button); }));
        control->OnClick.Invoke();
        ASSERT_EQ(clicked, std::vector<GameButton>{button});
        clicked.clear();
    }
    ASSERT_TRUE(screens->BindClick(GameButton::VictoryMultiply, [&clicked] {
        clicked.push_back(GameButton::VictoryMultiply);
    })) << "the multiply button takes the finger going down";
    victory->MultiplieCoinsButton->OnClick.Invoke();
    EXPECT_EQ(clicked, std::vector<GameButton>{GameButton::VictoryMultiply});

    // Showing a screen through the interface must reach the same objects that the controller hands
    // out.
    EXPECT_TRUE(screens->SetShown(GameScreen::Defeat, true));
    EXPECT_TRUE(defeat->ActiveSelf());
    EXPECT_TRUE(screens->SetShown(GameScreen::Victory, true));
    EXPECT_TRUE(victory->ActiveSelf());
}

// Music is switched off in the record after loading but before opening, so the first colours prove
// that the title reads the stored state when it opens.
TEST_F(ScreensTest, TitleTogglesAskTheGameServiceAndShowTheStoredState) {
    LoadRoot();
    Norvo::Storage::Storage::Data().MusicOn = false;
    TitleUI& title = Open<TitleUI>();
    const UISettings& colours = Configs::UI.Get();
    EXPECT_EQ(title._musicImage->Color, colours.ButtonOffColor);
    EXPECT_EQ(title._soundImage->Color, colours.ButtonOnColor);
    EXPECT_TRUE(StruckThrough(*title._musicImage));
    EXPECT_FALSE(StruckThrough(*title._soundImage));

    // The recording game flips the stored flags just as it notes the calls. The title must then
    // recolour both icons and move the strike-through by itself, without being opened again.
    Tap(title._musicButtonBack.Get());
    Tap(title._soundButtonBack.Get());
    EXPECT_EQ(game.TakeCalls(), (std::vector<std::string>{"ToggleMusic", "ToggleSound"}));
    EXPECT_EQ(title._musicImage->Color, colours.ButtonOnColor);
    EXPECT_EQ(title._soundImage->Color, colours.ButtonOffColor);
    EXPECT_FALSE(StruckThrough(*title._musicImage));
    EXPECT_TRUE(StruckThrough(*title._soundImage));
}

TEST_F(ScreensTest, TitleDebugSwitchesAreHiddenOutsideDebugBuilds) {
    LoadRoot();
    TitleUI& title = Open<TitleUI>();
    EXPECT_FALSE(Shown(title._handButtonBack.Get()));
    EXPECT_FALSE(Shown(title._greenScreenButtonBack.Get()));
}

// The debug setting is in place before the root is loaded. Both switches start off, and the saved
// file must hold both as true after one tap each.
TEST_F(ScreensTest, TitleDebugSwitchesFlipAndSaveTheirSettings) {
    GameSettings debug;
    debug.IsDebug = true;
    Configs::Game.Set(debug);
    LoadRoot();
    TitleUI& title = Open<TitleUI>();
    ASSERT_TRUE(Shown(title._handButtonBack.Get()));
    ASSERT_TRUE(Shown(title._greenScreenButtonBack.Get()));
    Tap(title._handButtonBack.Get());
    Tap(title._greenScreenButtonBack.Get());
    const std::string saved = StoredFile(persistent.Path());
    EXPECT_NE(saved.find(R"("HandOn":true)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("GreenScreenOn":true)"), std::string::npos) << saved;
    EXPECT_EQ(ScreenHelpers::GraphicOf(title._handButtonBack.Get())->Color, Configs::UI.Get().ButtonOnColor);
    // The title flips these two settings itself, so the game service must not hear of them.
    EXPECT_TRUE(game.TakeCalls().empty());
}

// The threshold is inclusive: with 4 configured, the button is hidden at level 3 and shown at
// level 4.
TEST_F(ScreensTest, TitleShopButtonFromItsLevelAndItsClickIsAnnounced) {
    UseRemote({.ShowShopButtonAfterLevel = 4});
    LoadRoot();
    game.CurrentLevel = 3;
    TitleUI& title = Open<TitleUI>();
    EXPECT_FALSE(Shown(title._shopButton.Get()));
    game.CurrentLevel = 4;
    // Opening again makes the title look at the level anew. It is the same screen object, so the
    // earlier reference stays good.
    Open<TitleUI>();
    ASSERT_TRUE(Shown(title._shopButton.Get()));
    int opened = 0;
    title.OnShopButton.Add([&] { ++opened; });
    Tap(title._shopButton.Get());
    EXPECT_EQ(opened, 1);
}

// The default and the notification block take turns depending on whether the list of new items is
// empty, while the tutorial pointer follows its own stored flag. The badge is brought up to date
// by opening the title again after each change to the record.
TEST_F(ScreensTest, TheShopButtonsBadgeCountsTheItemsStillMarkedNew) {
    UseRemote({.ShowShopButtonAfterLevel = 1});
    LoadRoot();
    TitleUI& title = Open<TitleUI>();
    auto* badge = title._shopButton->GetGameObject().GetComponent<ShopButtonUI>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->_defaultBlock->ActiveInHierarchy());
    EXPECT_FALSE(badge->_notificationBlock->ActiveInHierarchy());
    EXPECT_TRUE(badge->_tutorialBlock->ActiveInHierarchy()) << "the shop was never opened";

    // Only the number of entries matters for the badge: three names give "3".
    Norvo::Storage::Storage::Data().ContentNotificationsList = {"a", "b", "c"};
    Open<TitleUI>();
    EXPECT_FALSE(badge->_defaultBlock->ActiveInHierarchy());
    ASSERT_TRUE(badge->_notificationBlock->ActiveInHierarchy());
    EXPECT_EQ(badge->_notificationCountText->Value, "3");

    // The pointer has to vanish on the press itself, so the title is not opened again before the
    // check.
    Tap(title._shopButton.Get());
    EXPECT_FALSE(badge->_tutorialBlock->ActiveInHierarchy()) << "a press takes the pointer away";
    // With no new items left and the tutorial marked as completed, the badge must fall back to its
    // plain look and the pointer must stay away.
    Norvo::Storage::Storage::Data().ContentNotificationsList.clear();
    Norvo::Storage::Storage::Data().ShopButtonTutorialCompleted = true;
    Open<TitleUI>();
    EXPECT_TRUE(badge->_defaultBlock->ActiveInHierarchy());
    EXPECT_FALSE(badge->_notificationBlock->ActiveInHierarchy());
    EXPECT_FALSE(badge->_tutorialBlock->ActiveInHierarchy());
}

// The second caption comes from the init event alone, without opening the title again, so the
// title has to listen to that event rather than set its text only when shown.
TEST_F(ScreensTest, LevelCaptionFollowsEveryLevelStart) {
    LoadRoot();
    game.CurrentLevel = 7;
    TitleUI& title = Open<TitleUI>();
    EXPECT_EQ(title._levelText->Value, "LEVEL 7");
    game.CurrentLevel = 8;
    ServicesEvents::Init();
    EXPECT_EQ(title._levelText->Value, "LEVEL 8") << "also while the screen is hidden";
}

// The calls are compared in order: the level menu flag has to be set before the main menu is
// launched, so that the launch can already see it.
TEST_F(ScreensTest, EndScreenLevelsButtonLaunchesTheMainMenuFromTheLevelMenu) {
    LoadRoot();
    EndScreenUI& end = Open<EndScreenUI>();
    Tap(end._levelsButton.Get());
    EXPECT_EQ(game.TakeCalls(), (std::vector<std::string>{"SetStartFromLevelMenu true", "LaunchMainMenu"}));
}
