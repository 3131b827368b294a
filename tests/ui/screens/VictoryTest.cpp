// The shipped victory screen on the shipped UI root: its wiring, its per-show reset, its own button
// duties, the multiplier bar driving the multiplied line, and the coins it sends to the counter.
#include "ScreensFixture.h"

#include "frame/AudioServiceData.h"
#include "frame/IAudioService.h"
#include "platform/engine/Time.h"
#include "play/GameService.h"
#include "support/Shown.h"
#include "support/SilentAudio.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/ScreenAppearAnimation.h"
#include "ui/screens/VictoryUI.h"

using namespace Platform;
using Testing::ScreensTest;
using Testing::Shown;

namespace {

/// Audio that writes down the music volume it is given and the effects it plays.
class RecordingAudio final : public Testing::SilentAudio {
public:
    // Keeps a reference to the caller's log, which therefore has to outlive this object.
    explicit RecordingAudio(std::vector<std::string>& calls) : _calls(calls) {}
    AudioServiceData Win; ///< Compared by its clips to tell the win jingle from other effects.

    void PlayFX(const AudioServiceData& data) override {
        // Two empty clip lists compare equal, so Win needs at least one clip before effects are
        // played, or an effect without clips would be logged as the win jingle.
        _calls.push_back(Clips(data) == Clips(Win) ? "fx win" : "fx other");
    }
    // The extra number is dropped, so both overloads leave the same entry in the log.
    void PlayFX(const AudioServiceData& data, float) override { PlayFX(data); }
    [[nodiscard]] bool IsMusicPlaying() const override { return true; }
    [[nodiscard]] float MusicVolume() const override { return _volume; }
    void SetMusicVolume(float volume) override {
        _volume = volume;
        // A volume of zero is written as "audio volume 0", without decimals, and the expected
        // strings depend on that.
        _calls.push_back(fmt::format("audio volume {}", volume));
    }

private:
    static std::vector<std::string> Clips(const AudioServiceData& data) {
        std::vector<std::string> paths;
        for (const AssetPath& clip : data.clips) {
            paths.push_back(clip.Path);
        }
        return paths;
    }

    std::vector<std::string>& _calls;
    float _volume = 1.0f;
};

} // namespace

// Base for the victory tests. The game service's hooks are static and shared between tests, so
// they are saved before a test and put back after it.
class VictoryTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        savedHooks = GameService::Hooks;
    }
    void TearDown() override {
        // Put back before the parent's teardown: a hook set by a test may refer to local variables
        // of a test body that has already ended.
        GameService::Hooks = savedHooks;
        ScreensTest::TearDown();
    }

    /// Opens the screen as the game service does at a victory and lets it appear.
    VictoryUI& OpenVictory() {
        VictoryUI& victory = Open<VictoryUI>();
        // The screen waits and then fades in, and takes no press until then. Two seconds is the
        // limit, after which the failure is recorded and the test goes on.
        EXPECT_TRUE(engine->RunUntil([&] { return Appearance(victory).HasAppeared(); }, 2.0));
        return victory;
    }
    static ScreenAppearAnimation& Appearance(const VictoryUI& victory) {
        auto* appear = victory.GetComponent<ScreenAppearAnimation>();
        EXPECT_NE(appear, nullptr);
        return *appear;
    }
    /// Opens it and lets the multiplier run a few frames.
    VictoryUI& OpenAndRun() {
        VictoryUI& victory = OpenVictory();
        engine->RunFrames(3);
        return victory;
    }
    /// Ends the full-screen advert a continue asked for, so the next touch reaches the screen.
    void CloseAdvert() {
        // Closes whichever advert is showing, so callers need not name the place.
        channel->CloseAd(channel->ShowingPlace());
        engine->RunFrames(1);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(channel->IsAdShowing());
    }
    /// The multiplied line's number, read back through its format.
    static std::string Line(const Ref<UI::Text>& text) { return text->Value; }

    GameServiceHooks savedHooks;
};

TEST_F(VictoryTest, ShippedScreenBuildsWithEveryReferenceResolved) {
    // Has to exist before the root is loaded, since unresolved references are reported during
    // loading.
    Testing::LogCapture log;
    LoadRoot();
    for (const std::string& error : log.Errors) {
        // Only errors that mention "Victory" count, so trouble in another screen does not fail
        // this test.
        EXPECT_EQ(error.find("Victory"), std::string::npos) << error;
    }
    auto* victory = UIController::Instance->Get<VictoryUI>();
    ASSERT_NE(victory, nullptr);
    EXPECT_FALSE(victory->ActiveSelf());
    EXPECT_TRUE(victory->MultiplieCoinsButton && victory->ContinueButton && victory->NoThanksButton &&
                victory->RestartButton && victory->ContinueOneBtn);
    EXPECT_TRUE(victory->test1 && victory->test2 && victory->ActiveRewardObject &&
                victory->InActiveRewardObject);
    EXPECT_TRUE(victory->MultiplierBox && victory->Roadmap && victory->_coinsTextMesh &&
                victory->_multiplieCoinsTextMesh && victory->_levelText);
    EXPECT_TRUE(victory->MultiplyCoinsBlock && victory->ContinueBlock);
    EXPECT_TRUE(victory->ContinueButton->GetTransform().IsChildOf(victory->ContinueBlock->GetTransform()));
    EXPECT_EQ(victory->_coinsTemplate, "+{0}");
    EXPECT_EQ(victory->_multiplieCoinsTemplate, "GET {0}");

    MultiplierBoxUI& bar = *victory->MultiplierBox;
    EXPECT_TRUE(bar._arrow && bar._lineAreaRect && bar._arrowRect && bar._rectTransform);
    // The cells and their borders are read after the screen has been opened and has run a few
    // frames.
    OpenAndRun();
    std::vector<int> factors;
    for (const auto& cell : bar._multipliers) {
        factors.push_back(cell->Multiplier);
        EXPECT_EQ(cell->_text->Value, "x" + std::to_string(cell->Multiplier));
    }
    EXPECT_EQ(factors, (std::vector<int>{2, 3, 5, 3, 2}));
    ASSERT_TRUE(bar.BordersReady());
    // The borders are the right ends of the cells as fractions of the bar: the first lies above 0,
    // they rise from left to right, and the last is 1.
    const std::vector<float>& borders = bar._multipliersBorders;
    EXPECT_GT(borders.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(borders.begin(), borders.end()));
    EXPECT_FLOAT_EQ(borders.back(), 1.0f) << "the last cell reaches the bar's right end";
}

TEST_F(VictoryTest, WinSilencesTheMusicUnderTheJingleThenBringsItBack) {
    GameSettings settings = Configs::Game.Get();
    // Gives the jingle a known clip, so the recorder can tell it from other effects.
    settings.Audio_Win_3Stars.clips = {AssetPath{"sounds/win.wav"}};
    Configs::Game.Set(settings);
    std::vector<std::string> calls;
    RecordingAudio audio(calls);
    audio.Win = settings.Audio_Win_3Stars;
    // Registered before the root is loaded, so the screens find this recorder from the start.
    Services::Register<IAudioService>(&audio);
    LoadRoot();
    // The ramps are expected as the text that the game stub logs, volume first and then duration,
    // built from the settings so that tuning them does not break the test.
    const std::string low =
        fmt::format("SetMusicVolume {} {}", settings.LowVolumeValue, settings.TimeForLowVolume);
    const std::string full = fmt::format("SetMusicVolume 1 {}", settings.TimeForFullVolume);
    struct Case {
        bool soundOn;
        std::vector<std::string> ramps;
    };
    // With sound on the music goes down and then back up; with sound off the step down is left
    // out. The direct audio calls are the same in both cases.
    for (const Case& c : {Case{true, {low, full}}, Case{false, {full}}}) {
        Norvo::Storage::Storage::Data().SoundOn = c.soundOn;
        // Empties the log, so calls from loading or from the previous case are not counted.
        game.TakeCalls();
        calls.clear();
        ServicesEvents::Victory(false);
        EXPECT_EQ(game.TakeCalls(), c.ramps) << "sound " << c.soundOn;
        EXPECT_EQ(calls, (std::vector<std::string>{"audio volume 0", "fx win"})) << "sound " << c.soundOn;
    }
    // The recorder is a local variable, so it must leave the registry before it is destroyed.
    Services::Unregister<IAudioService>(&audio);
}

TEST_F(VictoryTest, WinWritesTheLevelAndShowsTheRoadmapOnlyOnAStage) {
    LoadRoot();
    auto& victory = *UIController::Instance->Get<VictoryUI>();
    game.CurrentLevel = 7;
    // Returning to true at the end shows that a win without a stage does not leave the roadmap
    // hidden for good.
    for (bool stage : {true, false, true}) {
        // The event is raised before the screen opens; it passes on the level number and whether
        // this win is a stage.
        ServicesEvents::Victory(stage);
        OpenVictory();
        EXPECT_EQ(victory._levelText->Value, "LEVEL 7");
        EXPECT_EQ(Shown(victory.Roadmap.Get()), stage);
    }
}

TEST_F(VictoryTest, EveryShowStartsOnTheFirstPageWithRestartOnlyWhereTheRemoteAllowsIt) {
    for (bool skipInsteadRestart : {true, false}) {
        // Set before loading, so the screen built below sees this remote value.
        UseRemote({.SkipInsteadRestart = skipInsteadRestart});
        LoadRoot();
        VictoryUI& victory = OpenVictory();
        // The second round begins on a screen that was deliberately left in another state, so it
        // tests the reset and not the shipped defaults.
        for (int show = 0; show < 2; ++show) {
            EXPECT_TRUE(Shown(victory.test1.Get()));
            EXPECT_FALSE(Shown(victory.test2.Get()));
            EXPECT_TRUE(victory.ContinueBlock->ActiveSelf());
            EXPECT_FALSE(victory.MultiplyCoinsBlock->ActiveSelf());
            EXPECT_EQ(Shown(victory.RestartButton.Get()), !skipInsteadRestart) << "show " << show;
            // Leave the screen in another state; the next show puts it back.
            victory.OnNextLevel1();
            victory.MultiplyCoinsBlock->SetActive(true);
            victory.ContinueBlock->SetActive(false);
            victory.RestartButton->GetGameObject().SetActive(true);
            OpenVictory();
        }
        // Rebuilds the whole fixture for the other remote value. Ending on SetUp also leaves it
        // ready for the teardown that the framework runs after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(VictoryTest, SeeTheLevelClearsThePanelKeepsContinueAndLeadsBack) {
    LoadRoot();
    VictoryUI& victory = OpenVictory();
    EXPECT_TRUE(Shown(victory.MultiplieCoinsButton.Get()));
    EXPECT_TRUE(Shown(victory.MultiplierBox.Get()));
    EXPECT_TRUE(Shown(victory.ContinueButton.Get()));
    // A precondition: the check after the tap means something only if the backdrop was on before.
    ASSERT_TRUE(victory._backdrop->Enabled());
    Tap(victory.ContinueOneBtn.Get());
    EXPECT_FALSE(Shown(victory.test1.Get()));
    EXPECT_TRUE(Shown(victory.test2.Get()));
    EXPECT_FALSE(victory._backdrop->Enabled()) << "the level shows through";
    EXPECT_TRUE(Shown(victory.ContinueButton.Get())) << "the player can always go on";

    ASSERT_TRUE(Shown(victory._backToPanelButton.Get()));
    ui->Refresh();
    Tap(victory._backToPanelButton.Get());
    EXPECT_TRUE(Shown(victory.test1.Get()));
    EXPECT_FALSE(Shown(victory.test2.Get()));
    EXPECT_TRUE(victory._backdrop->Enabled());
    EXPECT_TRUE(Shown(victory.MultiplieCoinsButton.Get())) << "the reward is still on offer";
}

TEST_F(VictoryTest, EveryVictoryWritesItsCoinsBeforeTheFirstFrameAndOffersNoThanksAgain) {
    LoadRoot();
    IGameScreens& screens = *IGameScreens::Current();
    auto& victory = *UIController::Instance->Get<VictoryUI>();
    // The second amount differs from the first, so a line left over from the previous victory
    // would be noticed.
    for (int coins : {40, 15}) {
        // Hides the screen first, so that the second round is a real new show.
        screens.HideAll();
        ASSERT_TRUE(screens.ShowVictory(coins));
        // No frame has run: what the first frame draws is what is written now.
        EXPECT_EQ(Line(victory._coinsTextMesh), "+" + std::to_string(coins));
        // Passing false reads the factor without stopping the sweep. With 40 coins and the
        // selector on a x3 cell the line must read "GET 120".
        const int factor = victory.MultiplierBox->GetCurrentMultiplier(false);
        EXPECT_EQ(Line(victory._multiplieCoinsTextMesh), "GET " + std::to_string(coins * factor));
        EXPECT_TRUE(victory.NoThanksButton->Interactable) << coins << ": a new victory, a new choice";
        // The multiply flow locks it until the next victory.
        ASSERT_TRUE(screens.LockVictoryReward());
        EXPECT_FALSE(victory.NoThanksButton->Interactable);
        engine->RunFrames(2);
    }
}

TEST_F(VictoryTest, TheWonLevelShowsAloneForABeatThenThePanelFadesInAndTakesPresses) {
    LoadRoot();
    IGameScreens& screens = *IGameScreens::Current();
    auto& victory = *UIController::Instance->Get<VictoryUI>();
    const ScreenAppearAnimation& appear = Appearance(victory);
    EXPECT_GE(appear.DelaySeconds, 0.5f) << "the skewered sausage needs a moment of its own";
    EXPECT_LE(appear.DelaySeconds + appear.FadeSeconds, 1.5f) << "nor keep the player waiting";
    int continues = 0;
    int multiplies = 0;
    // Added after the screen's own listeners; these count the presses that got through.
    victory.ContinueButton->OnClick.AddListener([&continues] { ++continues; });
    victory.MultiplieCoinsButton->OnClick.Add([&multiplies] { ++multiplies; });
    const GameObject& root = victory.GetGameObject();
    // A scale other than 1 would shorten the wait if it were measured in game time, and the loop
    // below would catch that.
    Time::SetTimeScale(1.8f); // play's time scale: the beat is real time all the same

    for (int show = 0; show < 2; ++show) {
        screens.HideAll();
        ASSERT_TRUE(screens.ShowVictory(10));
        const double shownAt = Time::RealtimeSinceStartup();
        // Stops 0.02 s early, a little more than one frame at 60 a second, so the frame in which
        // the fade begins is not held to zero opacity.
        while (Time::RealtimeSinceStartup() - shownAt < appear.DelaySeconds - 0.02) {
            ASSERT_EQ(UI::CanvasGroup::EffectiveAlpha(root), 0.0f) << "show " << show;
            // Both buttons are pressed on every hidden frame, so no moment of the wait goes
            // untested.
            Tap(victory.ContinueButton.Get());
            Tap(victory.MultiplieCoinsButton.Get());
            ASSERT_EQ(continues + multiplies, 0) << "an unseen panel takes no press";
            engine->RunFrames(1);
        }
        ASSERT_TRUE(engine->RunUntil([&] { return appear.HasAppeared(); }, appear.FadeSeconds + 0.1));
        EXPECT_EQ(UI::CanvasGroup::EffectiveAlpha(root), 1.0f);
        Tap(victory.ContinueButton.Get());
        EXPECT_EQ(continues, 1) << "show " << show;
        // Reset for the second round, where the sum of both counters has to start from zero again.
        continues = 0;
        // Continue asks for an advert, which would take the touches of the next round.
        CloseAdvert();
    }
    // The time scale is global and would carry over into later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(VictoryTest, ScreenDutiesRunBeforeHandlersBoundLater) {
    std::vector<std::string> story;
    // Replaces a shared hook for this test; the fixture puts the old one back.
    GameService::Hooks.ShowMoreGamesButton = [&story](bool shown) {
        story.push_back(shown ? "more games shown" : "more games hidden");
    };
    LoadRoot();
    VictoryUI& victory = OpenAndRun();
    // What the game service binds a frame after the screens were built.
    victory.MultiplieCoinsButton->OnClick.Add([&story] { story.emplace_back("multiply"); });
    victory.ContinueButton->OnClick.AddListener([&story] { story.emplace_back("continue"); });
    victory.NoThanksButton->OnClick.AddListener([&story] { story.emplace_back("no thanks"); });
    // The multiply button raises nothing while it is disabled, so it is switched on before being
    // tapped.
    victory.MultiplieCoinsButton->Enable();
    const std::string full = fmt::format("SetMusicVolume 1 {}", Configs::Game.Get().TimeForFullVolume);

    engine->RunFrames(240); // the no-thanks button takes presses once it has faded in
    struct Case {
        const Component* control;
        const char* handler;
    };
    for (auto [control, handler] : {Case{victory.MultiplieCoinsButton.Get(), "multiply"},
                                    {victory.ContinueButton.Get(), "continue"},
                                    {victory.NoThanksButton.Get(), "no thanks"}}) {
        game.TakeCalls();
        story.clear();
        Tap(control);
        // The order is the point: the screen's own listener was added while it was built, so it
        // hides the button before the handler bound later runs.
        EXPECT_EQ(story, (std::vector<std::string>{"more games hidden", handler}));
        // Exactly one music call is expected for each button, the ramp back to full volume.
        EXPECT_EQ(game.TakeCalls(), std::vector<std::string>{full}) << handler << ": music back to full";
        if (std::string(handler) == "multiply") {
            // The rewarded advert comes next; an after-win advert would stand in its way.
            EXPECT_FALSE(channel->IsAdShowing());
        } else {
            EXPECT_EQ(channel->ShowingPlace(), "level_win")
                << handler << ": the after-win advert was asked for";
            CloseAdvert();
        }
    }
}

TEST_F(VictoryTest, MultiplyButtonActsOnTheFingerGoingDownAndOnlyWhileEnabled) {
    LoadRoot();
    VictoryUI& victory = OpenAndRun();
    MultiplyCoinsButtonUI& multiply = *victory.MultiplieCoinsButton;
    int clicks = 0;
    multiply.OnClick.Add([&clicks] { ++clicks; });
    multiply.Enable();
    // The point is taken once and used for both phases, so the finger lifts where it went down.
    const glm::vec2 at = CentreOf(&multiply);
    Touch(at, TouchPhase::Began);
    EXPECT_EQ(clicks, 1) << "raised on the press, before the finger lifts";
    Touch(at, TouchPhase::Ended);
    // Lifting the finger must not raise a second click.
    EXPECT_EQ(clicks, 1);
    CloseAdvert();

    multiply.Disable();
    EXPECT_FALSE(multiply.IsEnabled());
    Tap(&multiply);
    EXPECT_EQ(clicks, 1) << "a second press after it was switched off raises nothing";
    // The animation has to agree with the state: resting while disabled, looping once enabled
    // again.
    EXPECT_EQ(multiply._animation->CurrentStateName(), MultiplyCoinsButtonUI::DEFAULT);

    multiply.Enable();
    EXPECT_EQ(multiply._animation->CurrentStateName(), MultiplyCoinsButtonUI::LOOP);
    Tap(&multiply);
    EXPECT_EQ(clicks, 2);
}

TEST_F(VictoryTest, SweepShowsTheCoinsAtTheCellUnderTheSelectorUntilFrozen) {
    LoadRoot();
    VictoryUI& victory = *UIController::Instance->Get<VictoryUI>();
    // Opening the screen this way hands over no amount, so the coins are given to the bar
    // directly.
    victory.MultiplierBox->Coins = 10;
    OpenAndRun();
    MultiplierBoxUI& bar = *victory.MultiplierBox;
    // A second and a half of sweeping, compared on every frame so that the text never lags behind
    // the selector. With 10 coins a x5 cell must read "GET 50".
    for (int frame = 0; frame < 90; ++frame) {
        engine->RunFrames(1);
        const int factor = bar.GetCurrentMultiplier(false);
        ASSERT_EQ(Line(victory._multiplieCoinsTextMesh), "GET " + std::to_string(10 * factor)) << frame;
        ASSERT_EQ(Line(victory._coinsTextMesh), "+10") << frame;
    }

    // The multiply flow: freeze, then write the multiplied coins and the extra.
    const int factor = bar.GetCurrentMultiplier(true);
    const float frozenAt = bar._timeDelta;
    // The first argument goes to the plain coins line and the second to the multiplied one. For a
    // factor of 3 they are 30 and 20, shown as "+30" and "GET 20".
    victory.SetupMultiplieCoinsButton(factor * 10, factor * 10 - 10);
    engine->RunFrames(60);
    EXPECT_EQ(Line(victory._multiplieCoinsTextMesh), "GET " + std::to_string(factor * 10 - 10));
    EXPECT_EQ(Line(victory._coinsTextMesh), "+" + std::to_string(factor * 10));
    // Sixty frames later the bar's time is unchanged, so the selector did not move after the
    // freeze.
    EXPECT_FLOAT_EQ(bar._timeDelta, frozenAt);
    const int chosen = bar.GetCurrentMultiplierID();
    for (size_t i = 0; i < bar._multipliers.size(); ++i) {
        // The chosen cell plays the select animation and the others fade. The cast is there
        // because the loop index is unsigned and the id is an int.
        EXPECT_EQ(bar._multipliers[i]->_animation->CurrentStateName(),
                  static_cast<int>(i) == chosen ? MultiplierImageUI::SELECT_ANIMATION
                                                : MultiplierImageUI::FADE_ANIMATION)
            << i;
    }

    OpenAndRun();
    EXPECT_FALSE(bar.Stoped) << "a new show sweeps again";
    for (const auto& cell : bar._multipliers) {
        EXPECT_EQ(cell->_animation->CurrentStateName(), MultiplierImageUI::DEFAULT_ANIMATION);
    }
}

TEST_F(VictoryTest, SpawnDescriptionSpreadsWithTheCoins) {
    struct Case {
        int coins;
        int rewarded;
    };
    // The cases cover rewarded coins alone, plain coins alone and both together. For 5 and 20 the
    // total is 25, giving a spawn radius of 25 and a move radius of 125.
    for (auto [coins, rewarded] : {Case{0, 40}, {12, 0}, {5, 20}}) {
        const SpawnCoinsData data = VictoryUI::SpawnDescription(coins, rewarded);
        const auto total = static_cast<float>(coins + rewarded);
        EXPECT_EQ(data.Scale, 1.0f);
        EXPECT_EQ(data.MoneyScale, 1);
        EXPECT_EQ(data.SpawnRadius, total);
        EXPECT_EQ(data.MoveRadius, 5.0f * total);
        EXPECT_FLOAT_EQ(data.MovePercent01, 0.4f);
        EXPECT_EQ(data.MoneySpeed, 1.0f);
        EXPECT_TRUE(data.FinishHaptic);
    }
}

// Adds an open victory screen and a visible coin counter that starts at 100, so a test can compare
// the coins in flight with the amount that arrives.
class VictoryCoinsTest : public VictoryTest {
protected:
    void SetUp() override {
        VictoryTest::SetUp();
        ui->SetScreenSize({540.0f, 960.0f}); // half the reference size: UI units are two pixels
        LoadRoot();
        victory = &OpenAndRun();
        counter = UIController::Instance->Get<CoinsUI>();
        ASSERT_NE(counter, nullptr);
        counter->SetActive(true);
        engine->RunFrames(2);
        // Set after the counter has been shown and has run two frames, so the tests begin from a
        // known amount.
        counter->SetCoins(100);
    }
    /// The coins in the air, in screen UI units.
    std::vector<glm::vec2> FlyingCoins() {
        ui->Refresh();
        // Positions are in pixels, so dividing by the canvas scale gives UI units: at a scale of
        // 0.5, pixel 270 is unit 540.
        const float scale = UIController::Instance->Canvas()->ScaleFactor();
        std::vector<glm::vec2> at;
        for (const auto& coin : counter->_moneyObjectsPool) {
            // The pool may hold empty entries and coins that are not in use; neither counts as
            // flying.
            if (coin && coin->GetGameObject().ActiveInHierarchy()) {
                at.emplace_back(glm::vec2(coin->GetTransform().Position()) / scale);
            }
        }
        return at;
    }
    VictoryUI* victory = nullptr;
    CoinsUI* counter = nullptr;
};

TEST_F(VictoryCoinsTest, NoCoinsSpawnNothing) {
    victory->SpawnCoins(0, 0);
    EXPECT_TRUE(FlyingCoins().empty());
    // Ten seconds, long enough to show that nothing arrives late.
    engine->RunFrames(600);
    EXPECT_EQ(counter->Coins(), 100);
}

TEST_F(VictoryCoinsTest, CoinsLeaveFromTheirLinesAndAllLand) {
    // Confirms the scale that the constant below repeats. At a scale of 1 pixels and units would
    // be equal, and a missing conversion would go unnoticed.
    ASSERT_FLOAT_EQ(UIController::Instance->Canvas()->ScaleFactor(), 0.5f);
    const float scale = 0.5f;
    const glm::vec2 multipliedLine = CentreOf(victory->_multiplieCoinsTextMesh.Get()) / scale;
    // The reported position is already in UI units, so it is compared with the centre of the line
    // after conversion.
    const glm::vec2 reported = VictoryUI::ScreenPositionOf(*victory->_multiplieCoinsTextMesh);
    EXPECT_NEAR(reported.x, multipliedLine.x, 0.01f);
    EXPECT_NEAR(reported.y, multipliedLine.y, 0.01f);

    victory->SpawnCoins(0, 4);
    const std::vector<glm::vec2> launched = FlyingCoins();
    ASSERT_EQ(launched.size(), 4u);
    for (const glm::vec2& coin : launched) {
        // The spawn radius equals the number of coins, here 4; the extra unit is tolerance.
        EXPECT_LT(glm::distance(coin, multipliedLine), 4.0f + 1.0f) << "within the launch spread of 4 coins";
    }
    engine->RunFrames(600);
    // Each coin in the air adds one to the counter: 100 and 4 make 104, and the five below bring
    // it to 109.
    EXPECT_EQ(counter->Coins(), 104);
    EXPECT_TRUE(FlyingCoins().empty());

    victory->SpawnCoins(3, 2);
    // Plain and rewarded coins are launched together, 3 and 2, so five must be in flight at once.
    EXPECT_EQ(FlyingCoins().size(), 5u);
    engine->RunFrames(600);
    EXPECT_EQ(counter->Coins(), 109);
}
