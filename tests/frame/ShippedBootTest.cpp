/*
 * Launches the game through the harness and checks that the engine targets 60 frames a second
 * after one frame.
 */
#include "support/GameHarness.h"

#include <gtest/gtest.h>

TEST(ShippedBoot, TheGameRunsAtSixtyFramesASecond) {
    Testing::GameHarness game;
    ASSERT_TRUE(game.Launch()) << game.Error();
    game.RunFrames(1);
    EXPECT_EQ(game.Engine().TargetFrameRate(), 60);
}
