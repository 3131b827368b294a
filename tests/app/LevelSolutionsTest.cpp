/*
 * Replays the stored swipes of every level in the scene index and checks that they win within the
 * time each solution states. Further tests make sure that such a win means something: levels left
 * alone are not won, and neither is the first level with its flicks mirrored. Another checks that
 * the level's scene is still found when a backdrop scene is the active one.
 */
#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "app/Solution.h"
#include "support/LevelLaunch.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

constexpr int FIRST_LEVEL_INDEX = 14;

struct ShippedLevel {
    int Number = 0; ///< 1-based level number; the default order maps it onto build index 13 + number.
    std::string Scene;
};

// A missing or broken file gives a discarded value instead of an exception, so callers have to
// check what they get.
nlohmann::json ReadData(const std::string& name) {
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/" + name);
    return nlohmann::json::parse(file, nullptr, false);
}

std::vector<ShippedLevel> ShippedLevels() {
    std::vector<ShippedLevel> levels;
    const nlohmann::json index = ReadData("scenes/index.json");
    if (!index.contains("scenes")) {
        return levels;
    }
    for (size_t i = FIRST_LEVEL_INDEX; i < index["scenes"].size(); ++i) {
        // Index 14 becomes level 1 and index 25 level 12. Scenes before index 14 are not levels
        // and are left out.
        levels.push_back({static_cast<int>(i) - FIRST_LEVEL_INDEX + 1, index["scenes"][i].value("name", "")});
    }
    return levels;
}

class LevelSolutions : public testing::TestWithParam<ShippedLevel> {};

// GoogleTest finds this by its argument's type, so it must stay in the same namespace as
// ShippedLevel.
void PrintTo(const ShippedLevel& level, std::ostream* out) {
    *out << "level " << level.Number << " (" << level.Scene << ")";
}

} // namespace

TEST_P(LevelSolutions, TheStoredSwipesWinTheLevelInTime) {
    const ShippedLevel& level = GetParam();
    auto solution = Skewer::Solution::Parse(ReadData("solutions/" + level.Scene + ".json"));
    ASSERT_TRUE(solution) << level.Scene << ": " << solution.Error();
    ASSERT_EQ(solution->Scene, level.Scene);
    ASSERT_FALSE(solution->Swipes.empty());

    Testing::LevelLaunch launch(level.Number);
    ASSERT_TRUE(launch.Started());
    // Checked before any swipe is added, so a changed level order shows up as such and not as a
    // failed solution.
    ASSERT_EQ(launch.Play().Scene(), level.Scene) << "level " << level.Number << " loads another scene";
    for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
        launch.Play().Add(swipe);
    }
    EXPECT_EQ(launch.Play().PlayUntil(solution->VictoryWithin), Skewer::LevelPlay::Outcome::Victory)
        << level.Scene << " after " << launch.Play().SinceStart() << " s";
    EXPECT_LE(launch.Play().EndedAt(), solution->VictoryWithin);
}

// The list is read before any test runs, because each level becomes a test case of its own.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelSolutions, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<ShippedLevel>& info) {
                             return "Level" + std::to_string(info.param.Number);
                         });

TEST(LevelSolutions, EveryShippedLevelHasOne) {
    const auto levels = ShippedLevels();
    // If the index could not be read, the replay above would have no cases at all; this count
    // makes that a failure.
    EXPECT_GE(levels.size(), 12u);
    for (const ShippedLevel& level : levels) {
        EXPECT_TRUE(std::ifstream(std::string(SKEWER_DATA_DIR) + "/solutions/" + level.Scene + ".json"))
            << level.Scene;
    }
}

TEST(LevelSolutions, TheLevelSceneIsFoundWithTheBackdropOn) {
    // The 3D backdrop is a scene of its own, loaded beside the level and made active.
    Testing::TempFolder remote;
    for (const char* text : {"OrderOfLevels", "RemoteShopData", "RemoteSpecialLevels"}) {
        // These three files are copied as they are; only the configuration is changed, to switch
        // the backdrop on.
        remote.Write(std::string(text) + ".json", ReadData(std::string("remote/") + text + ".json").dump());
    }
    nlohmann::json config = ReadData("remote/RemoteConfigData.json");
    config["Locations3D"] = true;
    remote.Write("RemoteConfigData.json", config.dump());

    Testing::LevelLaunch launch(1, remote.Path());
    ASSERT_TRUE(launch.Started());
    // The level's name must be reported even though another scene is the active one.
    EXPECT_EQ(launch.Play().Scene(), "Level 001");
    const Platform::Scene* active = launch.Host().Engine().Scenes().GetActiveScene();
    EXPECT_NE(active != nullptr ? active->Name() : "", "Level 001") << "the fixture shows no backdrop";
}

TEST(LevelSolutions, NoLevelIsWonWithoutSwipes) {
    // Guards the replay above: victory must come from the swipes, not from the level on its own.
    for (int number : {1, 3, 9}) {
        Testing::LevelLaunch launch(number);
        ASSERT_TRUE(launch.Started());
        // Playing means that the level was neither won nor lost in those 8 seconds.
        EXPECT_EQ(launch.Play().PlayUntil(8.0), Skewer::LevelPlay::Outcome::Playing) << number;
    }
}

TEST(LevelSolutions, AFlickAimedAwayFromTheForkDoesNotWin) {
    auto solution = Skewer::Solution::Parse(ReadData("solutions/Level 001.json"));
    ASSERT_TRUE(solution) << solution.Error();
    Testing::LevelLaunch launch(1);
    ASSERT_TRUE(launch.Started());
    for (Skewer::SolutionSwipe swipe : solution->Swipes) {
        // Mirror every flick left for right about its own start.
        swipe.Up.x = 2.0f * swipe.Down.x - swipe.Up.x;
        for (glm::vec2& move : swipe.Moves) {
            move.x = 2.0f * swipe.Down.x - move.x;
        }
        launch.Play().Add(swipe);
    }
    // Any outcome but a victory will do, whether the level is lost or still being played.
    EXPECT_NE(launch.Play().PlayUntil(solution->VictoryWithin), Skewer::LevelPlay::Outcome::Victory);
}
