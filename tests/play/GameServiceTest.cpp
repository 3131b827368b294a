/*
 * Takes the game service through whole level cycles: store a level, open a scene, call Init, then
 * end the level with Victory, Defeat or Restart. The fakes for screens, audio and scene loading
 * write short lines into one shared story, so comparing that list checks both which calls were
 * made and their order. TakeStory also empties the list, which is why tests call it just before
 * the step they examine. The saved record, the channel events and the recorded loads are read
 * separately. Loads and some screen work finish in later frames, so RunFrames has to come before
 * checks on their results.
 */
#include "GameFixture.h"

#include "frame/Bootstrap.h"
#include "integration/SDKUseUI.h"
#include "integration/SdkController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "play/CyclicPermutation.h"
#include "player/PlayerController.h"

#include <algorithm>

using namespace Testing;
using Strings = std::vector<std::string>;
using nlohmann::json;

namespace {

// Changes the live record and saves it, so memory and disk agree before the step under test.
// Setting only Stored().Level would leave the old level in the file that OnDisk() reads.
void StoreLevel(int level) {
    Stored().Level = level;
    Norvo::Storage::Storage::Save();
}

// Builds the story line from the enum's numeric value, so the expectations need no hard-coded
// screen numbers: a screen with value 3 and the word "show" give "show 3".
std::string Screen(const char* what, GameScreen screen) {
    return std::string(what) + " " + std::to_string(static_cast<int>(screen));
}

} // namespace

TEST_F(GameTest, InitSetsTheLevelUpInItsOrder) {
    StoreLevel(3);
    Stored().Coins = 5;
    Stored().EpisodeCoins = 2;
    Stored().SoundOn = false;
    // Level n is paired with scene n + 13 in the tests that check loads: level 3 with 16, level 5
    // with 18, level 6 with 19.
    OpenScene(16);
    // One frame runs before the story is emptied, so lines written during startup stay out of the
    // list compared below.
    engine->RunFrames(1);
    TakeStory();

    service->Init();

    // The coin label is the sum of both stored amounts, 5 + 2 = 7. SoundOn is false while music
    // keeps its default, hence "fx mute on" next to "music mute off". OnInit is raised before
    // input opens, and OnStartGame comes after the HUD is shown.
    EXPECT_EQ(TakeStory(),
              (Strings{"music looped background", "music mute off", "fx mute on", "OnInit", "input on",
                       "coins 7", "fx level selection", Screen("show", GameScreen::GameHud), "OnStartGame"}));
    EXPECT_EQ(service->Level(), 3);
    EXPECT_FALSE(service->IsStage()) << "the default order has no episodes";
    // The file still holds 5, not 7: the episode coins count in the label but are not added to
    // Coins by Init.
    EXPECT_EQ(OnDisk()["Coins"], 5) << "init saves the record";
    // An assertion that stops the test, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(ChannelEvents().empty());
    EXPECT_EQ(ChannelEvents().back()["event"], "level_start");
    EXPECT_EQ(ChannelEvents().back()["params"]["level"], "3");
}

TEST_F(GameTest, InitLeavesPlayingMusicAloneAndShowsTheMenuOrEndScreen) {
    struct Case {
        int scene;
        GameScreen screen;
    };
    // With MusicPlaying set, the "music looped background" line must be absent. These two scenes
    // also end with their own screen, without the HUD or OnStartGame that a level scene gets.
    for (auto [scene, screen] : {Case{4, GameScreen::Title}, {5, GameScreen::EndScreen}}) {
        audio.MusicPlaying = true;
        OpenScene(scene);
        TakeStory();
        service->Init();
        const Strings told = TakeStory();
        EXPECT_EQ(told, (Strings{"music mute off", "fx mute off", "OnInit", "input on", "coins 0",
                                 Screen("show", screen)}))
            << scene;
    }
}

TEST_F(GameTest, VictoryAdvancesTheStoredLevelOnDiskBeforeTheVictoryScreen) {
    // The bootstrap's victory listener, without its splash: it stays disabled, so it never starts.
    auto* boot = Platform::GameObject::Create("Bootstrap", servicesScene)->AddComponent<Bootstrap>();
    boot->SetEnabled(false);
    StoreLevel(1);
    // This 4 comes back in the expected "victory screen 4".
    Stored().EpisodeCoins = 4;
    OpenScene(14);
    service->Init();
    json seen;
    int storedSeen = 0;
    // Copies the file and the live record at the moment the victory screen opens. Reading them
    // after Victory() returns would also accept a save made too late, when a player quitting on
    // that screen would lose the level.
    screens.OnShowVictory = [&] {
        seen = OnDisk();
        storedSeen = Stored().Level;
    };
    TakeStory();

    service->Victory();

    EXPECT_EQ(storedSeen, 2);
    EXPECT_EQ(seen["Level"], 2);
    EXPECT_EQ(TakeStory(), (Strings{Screen("hide", GameScreen::GameHud), "input off", "haptic 1",
                                    "OnVictory level", "victory screen 4"}));
    EXPECT_TRUE(service->GameOver());
    // Two level numbers now exist side by side: the record says 2, while the service still reports
    // 1, which is also the level sent in the channel event below.
    EXPECT_EQ(service->Level(), 1) << "the level being played stays until the next init";
    const auto events = ChannelEvents();
    // Guards the unsigned subtraction that follows: with one event, size() - 2 would wrap round to
    // a huge index.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2]["event"], "level_finish");
    EXPECT_EQ(events.back(), (json{{"sdk", "channel"},
                                   {"event", "self_inGame"},
                                   {"params", {{"fail", "0"}, {"level", "1"}, {"skip", "0"}}}}));

    // A second verdict in the same level changes nothing.
    const std::size_t recorded = ChannelEvents().size();
    service->Victory();
    service->Defeat();
    // Gives a delayed reload time to appear, so the empty Loads list below also rules out a load
    // that would start some frames later.
    engine->RunFrames(5);
    EXPECT_TRUE(TakeStory().empty());
    EXPECT_EQ(Stored().Level, 2);
    EXPECT_TRUE(scenes.Loads.empty());
    EXPECT_EQ(service->deaftNum, 0);
    EXPECT_EQ(ChannelEvents().size(), recorded);
}

// A lost level stays lost until the next Init. The defeat count outlives Init and goes back to
// zero only once a victory has reported it, while the stored level does not move.
TEST_F(GameTest, DefeatReloadsTheSameSceneAndCountsUntilTheNextVictory) {
    StoreLevel(6);
    OpenScene(19);
    service->Init();
    TakeStory();

    service->Defeat();
    EXPECT_EQ(TakeStory(),
              (Strings{Screen("hide", GameScreen::GameHud), "input off", "OnDefeat", "load 19"}));
    EXPECT_EQ(scenes.Loads, (std::vector<FakeScenes::Load>{{19, true, true}}));
    EXPECT_EQ(service->deaftNum, 1);
    EXPECT_EQ(ChannelEvents().back()["event"], "level_fail");
    EXPECT_EQ(ChannelEvents().back()["params"]["level"], "6");
    service->Victory();
    EXPECT_TRUE(TakeStory().empty()) << "the lost level cannot be won any more";

    // The load takes frames to finish, and input stays off until then, so "input on" must come
    // after "loaded 19".
    engine->RunFrames(5);
    EXPECT_EQ(TakeStory(), (Strings{"loaded 19", "input on"})) << "input returns once the reload is done";
    EXPECT_EQ(Stored().Level, 6);

    // Second defeat of the same level: the count goes from 1 to 2, the victory event carries "2",
    // and only then does the field return to 0. Clearing it before the event is sent would report
    // "0".
    service->Init();
    service->Defeat();
    engine->RunFrames(5);
    service->Init();
    service->Victory();
    EXPECT_EQ(ChannelEvents().back()["params"]["fail"], "2");
    EXPECT_EQ(service->deaftNum, 0);
}

TEST_F(GameTest, RestartKeepsTheLevelAndOneLoadRunsAtATime) {
    StoreLevel(3);
    OpenScene(16);
    service->Init();

    // Three requests in the same frame yield one load. The first is pending, so the second Restart
    // and the menu request are dropped; neither shows up in Loads after the five frames.
    service->Restart();
    service->Restart();
    service->LaunchMainMenu();
    EXPECT_EQ(scenes.Loads, (std::vector<FakeScenes::Load>{{16, true, true}}));
    engine->RunFrames(5);
    EXPECT_EQ(Stored().Level, 3);
    EXPECT_EQ(OnDisk()["Level"], 3);

    // Each request now has frames to finish before the next one; without them it would be dropped
    // like those above.
    service->LaunchMainMenu();
    engine->RunFrames(5);
    service->LoadLevelByIndex(2);
    engine->RunFrames(5);
    service->JumpLevel();
    // The last flag is true for Restart, as it is for Defeat and the victory screen's restart in
    // the other tests, and false for the menu, the load by index and the jump. Index 2 opens scene
    // 16, the scene paired with level 3.
    EXPECT_EQ(scenes.Loads, (std::vector<FakeScenes::Load>{
                                {16, true, true}, {4, true, false}, {16, true, false}, {16, true, false}}));
}

TEST_F(GameTest, VictoryRestartUndoesTheAdvanceAndReplaysTheLevel) {
    StoreLevel(5);
    OpenScene(18);
    service->Init();
    service->Victory();
    StoreLevel(6); // what the bootstrap's listener does

    // The record goes back from 6 to 5 before the load, so scene 18 is opened again rather than
    // 19.
    service->OnVictoryRestartButton();
    EXPECT_EQ(OnDisk()["Level"], 5);
    EXPECT_EQ(scenes.Loads, (std::vector<FakeScenes::Load>{{18, true, true}}));
}

TEST_F(GameTest, ScreenButtonsAreWiredAFrameAfterStartAndGoQuietWithTheService) {
    EXPECT_TRUE(screens.Clicks.empty());
    // Nothing is wired at construction. The buttons are connected one frame after start, so two
    // frames are needed before the click handlers exist.
    engine->RunFrames(2);
    EXPECT_EQ(screens.Clicks.size(), 17u);
    StoreLevel(4);
    screens.Click(GameButton::TitlePlay);
    // The title's play button opens the stored level: 4 + 13 = 17.
    EXPECT_EQ(scenes.Loads, (std::vector<FakeScenes::Load>{{17, true, false}}));

    // The frames let the destruction complete. The clicks that follow would run handlers of a dead
    // object if the service had left them connected.
    Platform::Destroy(service);
    engine->RunFrames(5);
    screens.Click(GameButton::HudRestart);
    screens.Click(GameButton::VictoryRestart);
    EXPECT_EQ(scenes.Loads.size(), 1u);
    EXPECT_EQ(Services::Game(), nullptr);
}

TEST_F(GameTest, MissingScreensAreLoggedAndTheLevelStillRuns) {
    // Set before the first frames, because the buttons are looked up during them and the log must
    // already be capturing.
    screens.Missing = true;
    LogCapture log;
    engine->RunFrames(2);
    OpenScene(14);
    service->Init();
    service->AddCoins(3, glm::vec3(0.0f));
    // The coins fly a frame after AddCoins, so these frames take that delayed step through the
    // missing HUD as well.
    engine->RunFrames(2);
    service->Victory();
    EXPECT_TRUE(service->GameOver());
    const auto has = [&](const std::string& text) {
        return std::any_of(log.Lines.begin(), log.Lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("no control TitleUI.PlayButton"));
    EXPECT_TRUE(has("no game HUD to show"));
    EXPECT_TRUE(has("no victory screen"));

    // Goes one step further: until here the screens object existed but had no screens to give, now
    // none is registered at all. Init and Defeat still have to run through.
    IGameScreens::Release(&screens);
    service->Init();
    service->Defeat();
    EXPECT_TRUE(has("no coin counter"));
}

// The totals change inside AddCoins and AddKeys, with one haptic per call; only the flying coins
// wait a frame. Totals belong to one level: 5 + 2 = 7 coins and 1 key both return to 0 at the next
// Init.
TEST_F(GameTest, CoinsAndKeysAreCountedPerLevelAndCoinsFlyAFrameLater) {
    OpenScene(14);
    service->Init();
    TakeStory();
    service->AddCoins(5, glm::vec3(1.0f));
    service->AddKeys(1);
    EXPECT_EQ(TakeStory(), (Strings{"haptic 0", "haptic 0"}));
    engine->RunFrames(1);
    EXPECT_EQ(TakeStory(), (Strings{"fly 5"}));
    service->AddCoins(2, glm::vec3(0.0f));
    EXPECT_EQ(service->Coins(), 7);
    EXPECT_EQ(service->Keys(), 1);
    service->Init();
    EXPECT_EQ(service->Coins(), 0);
    EXPECT_EQ(service->Keys(), 0);
}

// Sound and music are separate switches, so each toggle must leave the other's mute as it was. A
// second ToggleSound brings the effects back, which shows that the call flips the stored value
// instead of setting it.
TEST_F(GameTest, TogglesFlipTheStoredSwitchesApplyBothMutesAndSave) {
    service->ToggleSound();
    EXPECT_TRUE(audio.FxMuted);
    EXPECT_FALSE(audio.MusicMuted);
    EXPECT_EQ(OnDisk()["SoundOn"], false);
    service->ToggleMusic();
    EXPECT_TRUE(audio.MusicMuted);
    EXPECT_EQ(OnDisk()["MusicOn"], false);
    service->ToggleSound();
    EXPECT_FALSE(audio.FxMuted);
    service->ToggleHaptic();
    EXPECT_EQ(OnDisk()["HapticOn"], false);
}

TEST_F(GameTest, MusicRampRunsOnRealSecondsAndANewRampReplacesTheOld) {
    Platform::Time::SetTimeScale(0.25f);
    audio.Volume = 0.0f;
    service->SetMusicVolume(1.0f, 1.0f);
    // 30 frames of 1/60 s make 0.5 real seconds, half of the one-second ramp from 0 to 1. On
    // scaled time only 0.125 s would have passed and the volume would be 0.125.
    engine->RunFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(audio.Volume, 0.5f, 1e-3f) << "half a real second is half the ramp, slow motion or not";

    service->SetMusicVolume(0.1f, 0.2f);
    // Six frames are 0.1 s, half of the new 0.2 s ramp. From 0.5 down to 0.1 the halfway point is
    // 0.5 - 0.2 = 0.3; starting from the old target of 1 would give 0.55.
    engine->RunFrames(6, 1.0 / 60.0);
    EXPECT_NEAR(audio.Volume, 0.3f, 1e-3f) << "the new ramp starts from the volume reached";
    // Runs well past the end of the new ramp. If the first one were still alive, it would go on
    // raising the volume here.
    engine->RunFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(audio.Volume, 0.1f, 1e-5f) << "the old ramp no longer pushes towards 1";
    engine->RunFrames(2);
    EXPECT_TRUE(service->MusicVolumeCor->Finished());

    // No frame runs between this call and the check, so a zero duration must set the volume inside
    // the call.
    service->SetMusicVolume(0.7f, 0.0f);
    EXPECT_FLOAT_EQ(audio.Volume, 0.7f) << "no time: at once";
}

TEST_F(GameTest, LocationFollowsTheLevelCount) {
    struct Case {
        int level;
        LocationType location;
    };
    // The pairs sit on both sides of the changes. The wrap is not a plain level / 50 modulo 4: 199
    // / 50 is 3, which would still be Kidsroom, yet the second pass starts at 199 and its Kitchen
    // lasts until 249.
    for (auto [level, location] : {Case{0, LocationType::Kitchen},
                                   {49, LocationType::Kitchen},
                                   {50, LocationType::Bedroom},
                                   {99, LocationType::Bedroom},
                                   {100, LocationType::Garage},
                                   {150, LocationType::Kidsroom},
                                   {198, LocationType::Kidsroom},
                                   {199, LocationType::Kitchen},
                                   {249, LocationType::Kitchen},
                                   {250, LocationType::Bedroom}}) {
        EXPECT_EQ(GameService::LocationForLevel(level, 50), location) << level;
    }
}

TEST_F(GameTest, VictoryChangesTheLocationUnlessLocationsComeFromEvents) {
    data.Write("config/GameSettings.json", R"({ "ChangeColorSchemeAfter": 50 })");
    // The configs are reset after the file is written, so that the value 50 is the one in force
    // for this test.
    Configs::ResetAll();
    StoreLevel(50);
    OpenScene(14);
    service->Init();
    service->Victory();
    EXPECT_EQ(OnDisk()["Location"], static_cast<int>(LocationType::Bedroom));

    // One Location event in the order is enough to switch off the change by count. Level 149 lies
    // far beyond Bedroom's range of 50 to 99, yet Bedroom stays; the event itself is for level 80
    // and does not apply here either.
    levelsData->OrderOfEvents.push_back({.Level = 80, .Type = LevelEventType::Location, .Value = "Garage"});
    StoreLevel(149);
    service->Init();
    service->Victory();
    EXPECT_EQ(service->Location(), LocationType::Bedroom);
}

TEST_F(GameTest, GreenScreenHidesTheSceneryAndClearsToGreen) {
    OpenScene(14);
    auto* scenery = Platform::GameObject::Create("Backdrop");
    scenery->SetTag(GameService::ENVIRONMENT_TAG);
    auto* cameraObject = Platform::GameObject::Create("Camera");
    cameraObject->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    // Starts from a different clear mode, so the later SolidColour can only come from the
    // green-screen branch.
    camera->ClearFlags = Platform::CameraClear::Skybox;

    service->Init();
    EXPECT_TRUE(scenery->ActiveSelf()) << "off by default";

    Stored().GreenScreenOn = true;
    service->Init();
    EXPECT_FALSE(scenery->ActiveSelf());
    EXPECT_EQ(camera->ClearFlags, Platform::CameraClear::SolidColour);
    EXPECT_EQ(camera->BackgroundColour, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_F(GameTest, VictoryOpensTheNativeAdvertUnlessTheLevelWasSkipped) {
    Strings calls;
    GameService::Hooks.ShowMoreGamesButton = [&](bool show) { calls.push_back(show ? "more" : "no more"); };
    SdkController::Reset();
    OpenScene(14);
    service->Init();
    service->Victory();
    EXPECT_EQ(calls, (Strings{"more"}));
    EXPECT_EQ(channel->NativeAds().count(SdkController::LOAD_MSG), 1u);

    calls.clear();
    // The native advert from the first win must be gone, or the empty check after the skipped win
    // would fail on a leftover.
    SdkController::creatYsAD(false);
    service->Init();
    // Set after Init and used up by Victory, which reports it as skip "1"; afterwards the flag is
    // false again, so one skip covers one level.
    service->isSkip = true;
    service->skinbtn = 1;
    service->Victory();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(channel->NativeAds().empty());
    EXPECT_FALSE(service->isSkip);
    EXPECT_EQ(ChannelEvents().back()["params"]["skip"], "1");
    EXPECT_EQ(service->skinbtn, 0);
    // The controller's state is static and outlives the test, so it is reset at the end as well as
    // at the start.
    SdkController::Reset();
}

TEST_F(GameTest, AWinShowsTheChannelShellsMoreGamesButtonUnlessTheLevelWasSkipped) {
    auto* more = Platform::GameObject::Create("MoreGames", servicesScene);
    more->AddComponent<Platform::UI::Button>();
    more->SetActive(false);
    auto* shell = Platform::GameObject::Create("Shell", servicesScene)->AddComponent<SDKUseUI>();
    shell->MoreBtn_op = more->GetComponent<Platform::UI::Button>();
    OpenScene(14);

    service->Init();
    // The skipped win comes first, while the button is still hidden from setup. The test never
    // clears isSkip itself, so the second win showing the button also proves that the flag did not
    // carry over.
    service->isSkip = true;
    service->Victory();
    EXPECT_FALSE(more->ActiveSelf()) << "a skipped level";
    service->Init();
    service->Victory();
    EXPECT_TRUE(more->ActiveSelf());

    // Removes the shell at once, without a frame, so the next win finds none and has to log that
    // the button is not shown.
    Platform::DestroyImmediate(&shell->GetGameObject());
    Testing::LogCapture log;
    service->Init();
    service->Victory();
    const bool toldNotShown = std::any_of(log.Lines.begin(), log.Lines.end(), [](const std::string& line) {
        return line.find("more-games button is not shown") != std::string::npos;
    });
    EXPECT_TRUE(toldNotShown) << "without a shell nothing claims the button was shown";
}

TEST_F(GameTest, TouchRelaysAndShakeReachTheirSubscribers) {
    Strings got;
    service->ScreenTouchStarted().Add([&] { got.push_back("start"); });
    service->ScreenTouchHold().Add([&] { got.push_back("hold"); });
    service->ScreenTouchEnded().Add([&] { got.push_back("end"); });
    service->ScreenShake().Add([&](float d, float a, float f) {
        // Folds the three arguments into one number, with the duration scaled by ten to keep its
        // fraction: 0.5 * 10 + 2 + 3 = 10.
        got.push_back("shake " + std::to_string(static_cast<int>(d * 10 + a + f)));
    });
    service->PlayerStartedClick();
    service->PlayerHold();
    service->PlayerEndedClick();
    service->Shake(0.5f, 2.0f, 3.0f);
    EXPECT_EQ(got, (Strings{"start", "hold", "end", "shake 10"}));
}

namespace {

/// A level scene opened on its own: no bootstrap.
class StandAloneGameTest : public GameTest {
protected:
    // With false the service treats the scene as opened directly and calls Init by itself, which
    // is why the test below never calls it.
    bool LaunchedThroughBootstrap() const override { return false; }
};

} // namespace

TEST_F(StandAloneGameTest, ALevelOpenedOnItsOwnInitialisesOneFrameAfterStartWithTheStoredLevel) {
    // Stored before the first frame, since the service's own Init reads it. Level() then gives 7
    // although scene 14 is open: the level comes from the record, not from the scene number.
    StoreLevel(7);
    engine->RunFrames(1);
    EXPECT_EQ(std::count(story.begin(), story.end(), "OnInit"), 0) << "start waits a frame for the screens";
    OpenScene(14);
    engine->RunFrames(1);
    EXPECT_EQ(std::count(story.begin(), story.end(), "OnInit"), 1);
    EXPECT_EQ(service->Level(), 7);
}

TEST_F(GameTest, InitShowsTheSceneryOfTheLevelsPass) {
    OpenScene(14);
    auto* first = Platform::GameObject::Create("Scenery A");
    auto* second = Platform::GameObject::Create("Scenery B");
    auto* permutation = Platform::GameObject::Create("Sceneries")->AddComponent<CyclicPermutation>();
    // The list must be filled before Init, which leaves one entry active and switches the other
    // off. No level is stored here, so the first pass applies and the first entry is shown.
    permutation->_cyclicObjects = {first, second};
    service->Init();
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
}

TEST_F(GameTest, TheEquippedSkinReplacesTheLevelsPlayerAndKeepsItsSize) {
    data.Write("templates/skins/Test.json",
               R"({ "name": "Skin", "components": [ { "type": "PlayerController" } ] })");
    OpenScene(14);
    auto* old = Platform::GameObject::Create("Player")->AddComponent<PlayerController>();
    old->CurrentSizeType = SizeType::Reduce;
    old->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // The reference turns false once the player is destroyed. The raw pointer is used afterwards
    // only to compare addresses, never to reach the object.
    Platform::Ref<PlayerController> oldRef(old);
    std::vector<SizeType> sent;
    GameService::Hooks.SendPlayerSize = [&](SizeType size) { sent.push_back(size); };
    GameService::Hooks.EquippedSkinTemplate = [] { return std::string("skins/Test"); };
    PlayerController* initialised = nullptr;
    service->PlayerInitialized().Add(
        [&](PlayerController* player, Platform::Transform*) { initialised = player; });

    service->Init();
    engine->RunFrames(1);

    EXPECT_FALSE(oldRef) << "the level's own player is gone";
    ASSERT_NE(initialised, nullptr);
    EXPECT_NE(initialised, old);
    EXPECT_EQ(initialised->CurrentSizeType, SizeType::Reduce);
    EXPECT_EQ(initialised->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 3.0f));
    // Exactly one entry: the size is sent once for the swap, and it is the old player's Reduce
    // rather than the new component's own value.
    EXPECT_EQ(sent, (std::vector<SizeType>{SizeType::Reduce}));
    // Initialising the player sets the time scale, so this value serves as evidence that the new
    // one was really set up and not just created.
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.8f) << "the player was initialised";
}

// A skin that cannot play must not cost the level its player: the old one survives, is initialised
// as usual, and the problem is logged once rather than on each attempt.
TEST_F(GameTest, ASkinWithoutAPlayerLeavesTheLevelsPlayerInPlace) {
    data.Write("templates/skins/Empty.json", R"({ "name": "Skin" })");
    OpenScene(14);
    auto* player = Platform::GameObject::Create("Player")->AddComponent<PlayerController>();
    Platform::Ref<PlayerController> ref(player);
    GameService::Hooks.EquippedSkinTemplate = [] { return std::string("skins/Empty"); };
    LogCapture log;
    service->Init();
    engine->RunFrames(1);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(player->IsInited());
    EXPECT_EQ(std::count_if(log.Errors.begin(), log.Errors.end(),
                            [](const std::string& line) {
                                return line.find("has no player controller") != std::string::npos;
                            }),
              1);
}
