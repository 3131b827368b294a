/*
 * Plays level 1 headless from its stored solution and compares the real camera with the authored
 * pose at the start and with the fork after the win. The solution is parsed first, then the host
 * boots, LevelPlay runs to the level start, and the queued swipes are played until victory. Host
 * and play live in an inner scope, so they are destroyed before the final ForgetPreviousRun.
 */
#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "app/Solution.h"
#include "frame/Configs.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRigController.h"
#include "support/TempFolder.h"
#include "visuals/GameCameras.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Platform;

namespace {

nlohmann::json ReadData(const std::string& name) {
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/" + name);
    // With exceptions turned off, a missing or malformed file yields a discarded value instead of
    // a throw, and the test's assert on the parsed solution deals with it.
    return nlohmann::json::parse(file, nullptr, false);
}

float Gap(glm::vec3 a, glm::vec3 b) {
    return glm::distance(a, b);
}

TEST(ShippedRig, TheLevelPlaysFromTheAuthoredCameraAndTheWinCutsToTheForkView) {
    auto solution = Skewer::Solution::Parse(ReadData("solutions/Level 001.json"));
    ASSERT_TRUE(solution) << solution.Error();
    Skewer::GameHost::ForgetPreviousRun();
    // Declared outside the inner scope so that the folder outlives the host that uses it as its
    // data directory.
    Testing::TempFolder save;
    Skewer::LaunchOptions options;
    options.Headless = true;
    options.DataDir = save.Path();
    options.Seed = 1;
    options.Level = 1;
    {
        Skewer::GameHost host(options);
        ASSERT_TRUE(host.Boot().Ok());
        Skewer::LevelPlay play(host);
        ASSERT_TRUE(play.RunToLevelStart(60.0));
        play.Frame();

        GameCameras* rig = GameCameras::Instance;
        ASSERT_NE(rig, nullptr) << "the level brings its rig";
        Camera* main = Camera::Main();
        ASSERT_EQ(main, rig->Main());
        EXPECT_EQ(rig->_rigController->LiveCamera(), rig->View(GameCamera::Default));
        EXPECT_LT(Gap(main->GetTransform().Position(), {0, 2, -17}), 1e-4f) << "the authored pose";
        EXPECT_FLOAT_EQ(main->FieldOfView, 50.0f);
        EXPECT_FALSE(rig->IsCameraTransition());

        for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
            play.Add(swipe);
        }
        // The solution carries its own time limit. Any other outcome stops the test here, since
        // the checks below need the victory view.
        ASSERT_EQ(play.PlayUntil(solution->VictoryWithin), Skewer::LevelPlay::Outcome::Victory);
        play.Frame();
        GameObject* fork = GameObject::FindWithTag("Fork");
        ASSERT_NE(fork, nullptr);
        EXPECT_EQ(rig->_rigController->LiveCamera(), rig->View(GameCamera::Victory));
        EXPECT_FALSE(rig->_rigController->IsBlending()) << "the win cuts";
        const GameSettings& settings = Configs::Game.Get();
        const bool stage = Services::Game()->IsStage();
        // The follow offset is added to the fork's position as it is now, after the win, and the
        // level's kind decides which of the two offsets applies.
        const glm::vec3 expected = fork->GetTransform().Position() +
                                   (stage ? settings.CameraWinOffsetStage : settings.CameraWinOffset);
        EXPECT_LT(Gap(main->GetTransform().Position(), expected), 1e-3f);
        // The centre of the viewport is 0.5, so the tolerance lets the fork sit between 0.3 and
        // 0.7 on both axes. The z is the distance in front of the camera, compared with the 17
        // units between the play view and the plane z = 0.
        const glm::vec3 onScreen = main->WorldToViewportPoint(fork->GetTransform().Position());
        EXPECT_NEAR(onScreen.x, 0.5f, 0.2f) << "the view frames the fork";
        EXPECT_NEAR(onScreen.y, 0.5f, 0.2f);
        EXPECT_LT(onScreen.z, 17.0f) << "closer than the play view";
    }
    Skewer::GameHost::ForgetPreviousRun();
}

} // namespace
