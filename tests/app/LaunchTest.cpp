#include "support/GameHarness.h"

#include "frame/EngineConstants.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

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
    const auto loading = std::count(events.begin(), home, std::string("app_loading_show"));
    // Progress 0, then 0.5, then one step a frame until the ramp from 0.5 to 1 is done (2 s at 60 fps).
    EXPECT_GE(loading, 2 + 119);
    EXPECT_LE(loading, 2 + 121);
    EXPECT_EQ(std::count(home, events.end(), std::string("app_loading_show")), 0);
}

TEST(Launch, ABrokenSaveIsKeptAsideAndTheGameStartsFresh) {
    Testing::GameHarness game;
    game.SaveFolder().Write("storage.json", "{ \"Level\": ");
    ASSERT_TRUE(game.Launch()) << game.Error();
    ASSERT_TRUE(game.RunUntil([&] { return game.SceneLoaded("Level 001"); }, 20s));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(game.SaveFolder().Path())) {
        keptAside = keptAside || entry.path().filename().string().starts_with("storage.json.broken-");
    }
    EXPECT_TRUE(keptAside);
}
