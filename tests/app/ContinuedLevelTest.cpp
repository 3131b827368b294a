/*
 * Checks that a level reached by winning the one before it plays just as it does when launched
 * directly. Each case replays the level's stored swipes in a fresh launch, then launches the
 * previous level, wins it, continues and replays the same swipes. Outcome and end time must agree,
 * so state left over from the earlier level shows up as a difference.
 */
#include "app/LevelPlay.h"
#include "app/Solution.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "support/LevelLaunch.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

struct Played {
    Skewer::LevelPlay::Outcome Result = Skewer::LevelPlay::Outcome::Playing;
    double EndedAt = 0.0;
};

Skewer::Solution SolutionOf(const std::string& scene) {
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/solutions/" + scene + ".json");
    // Parsing without exceptions turns an unreadable file into a failed solution, which becomes
    // one without swipes.
    auto solution = Skewer::Solution::Parse(nlohmann::json::parse(file, nullptr, false));
    return solution ? std::move(solution).Value() : Skewer::Solution{};
}

/// Plays the started level's stored solution to its end.
Played PlayStoredSolution(Skewer::LevelPlay& play) {
    const Skewer::Solution solution = SolutionOf(play.Scene());
    for (const Skewer::SolutionSwipe& swipe : solution.Swipes) {
        play.Add(swipe);
    }
    // Braces evaluate from left to right, so the level is played out before EndedAt is read.
    return {play.PlayUntil(solution.VictoryWithin + 5.0), play.EndedAt()};
}

class ContinuedLevel : public testing::TestWithParam<int> {};

} // namespace

TEST_P(ContinuedLevel, PlaysAsFromAFreshLaunch) {
    const int level = GetParam();
    Played fresh;
    {
        // The block ends this launch before the second one is made.
        Testing::LevelLaunch launch(level);
        ASSERT_TRUE(launch.Started());
        fresh = PlayStoredSolution(launch.Play());
    }
    ASSERT_EQ(fresh.Result, Skewer::LevelPlay::Outcome::Victory);

    Testing::LevelLaunch launch(level - 1);
    ASSERT_TRUE(launch.Started());
    // The advert between two levels covers the start of the next one, as autoplay runs without it.
    auto* channel = dynamic_cast<Platform::LocalChannelSdk*>(Platform::ChannelSdk::Current());
    ASSERT_NE(channel, nullptr);
    channel->SetAdMode(Platform::AdMode::None);
    ASSERT_EQ(PlayStoredSolution(launch.Play()).Result, Skewer::LevelPlay::Outcome::Victory);
    // The continue may pass through a bonus room (the wheel after levels 4 and 8) on its way.
    ASSERT_TRUE(launch.Play().ContinueFromVictory(60.0));
    ASSERT_EQ(launch.Play().Level(), level);
    const Played continued = PlayStoredSolution(launch.Play());
    EXPECT_EQ(continued.Result, fresh.Result);
    EXPECT_DOUBLE_EQ(continued.EndedAt, fresh.EndedAt);
}

// Starts at 2, since each case first has to win level - 1.
INSTANTIATE_TEST_SUITE_P(Shipped, ContinuedLevel, testing::Values(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
