/*
 * Replays the stored solution of each level from 1 to 12 and checks where the winning body part
 * ends on the fork. The level number picks both the solution file and the launch, and the file
 * supplies the swipes and the time limit for victory. Once the level is won, positions are read in
 * the fork's own frame, so its place and tilt in the level don't matter.
 */
#include "app/Solution.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "support/LevelLaunch.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

nlohmann::json ReadData(const std::string& name) {
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/" + name);
    return nlohmann::json::parse(file, nullptr, false);
}

/// Where, in the fork's own frame (origin at its foot), an impaled part may end: on the prongs,
/// above the bridge that joins them and below their tips, near enough that a prong runs through it.
constexpr float BRIDGE_TOP = 0.5f;
constexpr float PRONG_TIPS = 1.9f;
constexpr float OUTER_PRONG = 0.42f;
// The sum is 0.57, so with the outer prong at 0.42 a part's centre may lie up to 0.99 to either
// side.
constexpr float PART_HALF_LENGTH = 0.35f + 0.22f;

class ShippedFork : public testing::TestWithParam<int> {};

TEST_P(ShippedFork, TheWinningPartEndsOnTheProngsWellAboveWhatTheForkStandsOn) {
    const int level = GetParam();
    char scene[16];
    // Level 7 becomes "Level 007", nine characters and a terminator, which fits the buffer.
    std::snprintf(scene, sizeof scene, "Level %03d", level);
    auto solution = Skewer::Solution::Parse(ReadData(std::string("solutions/") + scene + ".json"));
    ASSERT_TRUE(solution) << solution.Error();
    Testing::LevelLaunch launch(level);
    ASSERT_TRUE(launch.Started());
    for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
        launch.Play().Add(swipe);
    }
    ASSERT_EQ(launch.Play().PlayUntil(solution->VictoryWithin), Skewer::LevelPlay::Outcome::Victory);
    const Platform::GameObject* fork = Platform::GameObject::FindWithTag(PlayerController::FORK_TAG);
    PlayerController* player = PlayerController::Instance;
    ASSERT_TRUE(fork != nullptr && player != nullptr);
    int stuck = 0;
    for (const auto& part : player->BodyParts) {
        const glm::vec3 local = fork->GetTransform().InverseTransformPoint(part->GetTransform().Position());
        // A kinematic part is taken as the one held by the fork; the others may lie anywhere.
        if (part->IsKinematic) {
            ++stuck;
            EXPECT_GT(local.y, BRIDGE_TOP) << part->GetGameObject().Name();
            EXPECT_LT(local.y, PRONG_TIPS) << part->GetGameObject().Name();
            EXPECT_LT(std::abs(local.x), OUTER_PRONG + PART_HALF_LENGTH) << part->GetGameObject().Name();
        }
    }
    EXPECT_EQ(stuck, 1) << "one part carries the sausage";
}

// The end of the range is exclusive, so the last level played is 12.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedFork, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
