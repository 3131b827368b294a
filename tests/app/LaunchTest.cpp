/*
 * Launches the whole game on a save folder and follows it from the splash to a running level, then
 * through victory, defeat and restart. The tests look at it from outside: the loaded scenes, the
 * analytics lines and the save on disk, along with the state of the services. Those that need a
 * running level begin with LaunchToLevel.
 */
#include "support/GameHarness.h"

#include "frame/EngineConstants.h"
#include "frame/IGameService.h"
#include "frame/IInputService.h"
#include "frame/ISceneService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "ui/screens/GameUI.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Keeps the order of the lines, which the splash test relies on to split the events at
// app_home_show. Lines without an "sdk" entry are passed over.
std::vector<std::string> ChannelEvents(const std::vector<nlohmann::json>& lines) {
    std::vector<std::string> events;
    for (const auto& line : lines) {
        if (line.value("sdk", "") == "channel") {
            events.push_back(line.value("event", ""));
        }
    }
    return events;
}

} // namespace

TEST(Launch, TheSplashRampsThenTheStoredLevelLoads) {
    Testing::GameHarness game;
    ASSERT_TRUE(game.Launch()) << game.Error();
    EXPECT_TRUE(game.SceneLoaded("Services"));
    EXPECT_TRUE(game.SceneLoaded("UI"));
    ASSERT_TRUE(game.RunUntil([&] { return game.SceneLoaded("Level 001"); }, 20s));
    game.RunFrames(30);
    EXPECT_FALSE(game.SceneLoaded("Splash")) << "the splash scene made way for the level";

    const auto events = ChannelEvents(game.Analytics());
    const auto home = std::find(events.begin(), events.end(), "app_home_show");
    ASSERT_NE(home, events.end());
    // Counts only the loading events ahead of the home screen; none may follow it.
    const auto loading = std::count(events.begin(), home, std::string("app_loading_show"));
    // Progress 0, then 0.5, then one step a frame until the ramp from 0.5 to 1 is done (2 s at 60 fps).
    EXPECT_GE(loading, 2 + 119);
    EXPECT_LE(loading, 2 + 121);
    EXPECT_EQ(std::count(home, events.end(), std::string("app_loading_show")), 0);
}

TEST(Launch, ABrokenSaveIsKeptAsideAndTheGameStartsFresh) {
    Testing::GameHarness game;
    // The text breaks off after the key, so it cannot be parsed as JSON.
    game.SaveFolder().Write("storage.json", "{ \"Level\": ");
    ASSERT_TRUE(game.Launch()) << game.Error();
    ASSERT_TRUE(game.RunUntil([&] { return game.SceneLoaded("Level 001"); }, 20s));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(game.SaveFolder().Path())) {
        // Only the start of the name is compared; whatever follows the prefix is left open.
        keptAside = keptAside || entry.path().filename().string().starts_with("storage.json.broken-");
    }
    EXPECT_TRUE(keptAside);
}

namespace {

/// Launches and runs until the first level has been initialised by the game service.
void LaunchToLevel(Testing::GameHarness& game) {
    // A failed ASSERT leaves only this function, so the calling test carries on after it.
    ASSERT_TRUE(game.Launch()) << game.Error();
    ASSERT_TRUE(
        game.RunUntil([&] { return game.SceneLoaded("Level 001") && Services::Game() != nullptr; }, 20s));
    game.RunFrames(30);
}

std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& lines, const std::string& event) {
    std::vector<nlohmann::json> found;
    for (const auto& line : lines) {
        if (line.value("event", "") == event) {
            found.push_back(line);
        }
    }
    return found;
}

} // namespace

TEST(Launch, TheGameServiceStartsTheStoredLevelAndReportsIt) {
    Testing::GameHarness game;
    LaunchToLevel(game);
    EXPECT_EQ(Services::Game()->Level(), 1);
    EXPECT_TRUE(Services::Input()->Enabled());
    ASSERT_NE(Services::UI(), nullptr);
    GameUI* hud = Services::UI()->Get<GameUI>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->ActiveSelf()) << "the HUD shows during play";
    const auto starts = Named(game.Analytics(), "level_start");
    ASSERT_FALSE(starts.empty()) << "the level start is reported to the channel";
    // The level is reported as text, "1", not as a number. The last start in the list is the one
    // checked.
    EXPECT_EQ(starts.back()["params"].value("level", ""), "1") << starts.back().dump();
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.8f) << "the player took over the clocks";
}

TEST(Launch, VictoryStoresTheNextLevelOnDiskAtOnceAndOnlyOnce) {
    Testing::GameHarness game;
    LaunchToLevel(game);
    Services::Game()->Victory();
    // No frame runs between the victory and this check, so the level must be on disk by the time
    // Victory returns.
    EXPECT_EQ(game.StoredOnDisk().value("Level", 0), 2);
    // A second victory that counted would store level 3, and a defeat that counted would report
    // level_fail.
    Services::Game()->Victory();
    Services::Game()->Defeat();
    game.RunFrames(10);
    EXPECT_EQ(game.StoredOnDisk().value("Level", 0), 2);
    EXPECT_TRUE(Named(game.Analytics(), "level_fail").empty())
        << "a defeat after the victory changes nothing";
}

TEST(Launch, DefeatReloadsTheSameLevelAndRestartKeepsTheStoredLevel) {
    Testing::GameHarness game;
    LaunchToLevel(game);
    // A reloaded scene may sit at the old one's address: count the loads instead.
    int loaded = 0;
    // Added after the first load, so a count of 1 is the reload alone.
    ServicesEvents::OnSceneLoaded.Add([&loaded] { ++loaded; });
    Services::Game()->Defeat();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Waiting for the input as well makes sure the level can be played again, not merely
            // that its scene is loaded.
            return loaded == 1 && game.Engine().Scenes().GetSceneByName("Level 001") != nullptr &&
                   Services::Input()->Enabled();
        },
        10s));
    EXPECT_EQ(Services::Scene()->BuildIndex(), EngineConstants::START_LEVEL_INDEX);
    EXPECT_TRUE(Services::Scene()->IsRestart());
    EXPECT_EQ(Named(game.Analytics(), "level_fail").size(), 1u);

    // Restart must leave the level as it is, both in the save and in the service, after two
    // seconds' worth of frames.
    Services::Game()->Restart();
    game.RunFrames(120);
    EXPECT_EQ(game.StoredOnDisk().value("Level", 0), 1);
    EXPECT_EQ(Services::Game()->Level(), 1);
}
