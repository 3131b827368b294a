/*
 * Plays flicks through the real touch input and measures how far they carry the sausage, then
 * checks that screen points lead back to the body parts they came from. FlickFromTheCentre
 * launches a game of its own for each flick, so the short and the full one start from the same
 * state.
 */
#include "support/GameHarness.h"

#include "frame/Services.h"
#include "platform/input/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/PlayerController.h"
#include "player/PlayerPointer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Both values are peaks over the time watched and start at zero, so falling back does not lower
// them and a move to the left reads as 0.
struct Flight {
    float Forward = 0.0f; ///< Metres the centre part got to the right of where it was.
    float Rise = 0.0f;    ///< Metres it got above where it was.
};

/// Flicks up and right from the centre part of Level 001 through the HUD, as a finger does, and
/// follows the centre part for two seconds of play.
Flight FlickFromTheCentre(float screenWidths) {
    Testing::GameHarness game;
    EXPECT_TRUE(game.Launch()) << game.Error();
    EXPECT_TRUE(game.RunUntil(
        [&] {
            return game.SceneLoaded("Level 001") && PlayerController::Instance != nullptr &&
                   Services::Game() != nullptr;
        },
        20s));
    // The starting position is read after these frames, so movement during them does not count
    // towards the flight.
    game.RunFrames(60);
    const Platform::Rigidbody* centre = PlayerController::Instance->BodyParts[2].Get();
    const glm::vec3 before = centre->GetTransform().Position();
    const glm::vec2 start(Platform::Camera::Main()->WorldToScreenPoint(before));
    // The flick is a diagonal in three equal moves. On a screen 1080 pixels wide, 0.4 widths are
    // 432 pixels, or about 305 along each axis and 102 per move.
    const float step = screenWidths * static_cast<float>(Platform::Screen::Width()) / std::sqrt(2.0f) / 3.0f;
    auto& input = Platform::Input::State();
    input.TouchDown(0, start);
    // A frame runs after the touch and after each move, so the game sees the finger travel instead
    // of jump.
    game.RunFrames(1);
    for (int i = 1; i <= 3; ++i) {
        input.TouchMove(0, start + glm::vec2(step, step) * static_cast<float>(i));
        game.RunFrames(1);
    }
    input.TouchUp(0, start + glm::vec2(step, step) * 3.0f);
    Flight flight;
    // At 60 frames a second and a time scale of 1.8, 70 frames come to 2.1 seconds of play.
    for (int frame = 0; frame < 70; ++frame) {
        game.RunFrames(1);
        const glm::vec3 now = centre->GetTransform().Position();
        flight.Forward = std::max(flight.Forward, now.x - before.x);
        flight.Rise = std::max(flight.Rise, now.y - before.y);
    }
    return flight;
}

} // namespace

TEST(Flick, AShortFlickHopsTheSausage) {
    const Flight hop = FlickFromTheCentre(0.06f);
    EXPECT_GT(hop.Rise, 0.03f);
    EXPECT_LT(hop.Rise, 0.5f);
    EXPECT_LT(hop.Forward, 1.0f);
}

TEST(Flick, AFullFlickThrowsItAcrossTheLevel) {
    const Flight throw_ = FlickFromTheCentre(0.4f);
    EXPECT_GT(throw_.Forward, 4.0f) << "the table is 8 m long";
    EXPECT_GT(throw_.Rise, 1.0f);
}

TEST(Flick, TheTouchLandsOnThePartUnderTheFingerWithTheTiltedLevelCamera) {
    Testing::GameHarness game;
    ASSERT_TRUE(game.Launch()) << game.Error();
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.SceneLoaded("Level 001") && PlayerController::Instance != nullptr; }, 20s));
    game.RunFrames(60);
    for (const auto& part : PlayerController::Instance->BodyParts) {
        const glm::vec3 world = part->GetTransform().Position();
        // ToWorld returns a point on the plane z = 0. Under a tilted camera, a part lying off that
        // plane would come back shifted.
        const auto back =
            PlayerPointer::ToWorld(glm::vec2(Platform::Camera::Main()->WorldToScreenPoint(world)));
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, world.x, 1e-3f);
        EXPECT_NEAR(back->y, world.y, 1e-3f);
        EXPECT_NEAR(back->z, 0.0f, 1e-4f);
    }
}
