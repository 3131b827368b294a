/*
 * Checks the rule that lowers picture quality when frames are slow and raises it again when there
 * is time to spare. Each test feeds made-up frame and draw times in seconds to RenderQuality::Add,
 * which returns true when the level changes, so no renderer or clock is needed. Level 0 is the
 * best look and higher numbers give up more.
 */
#include "platform/render/RenderQuality.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// One frame at 60 per second, about 16.7 ms.
constexpr double BUDGET = 1.0 / 60.0;

/// Feeds the same frame until the level changes; the number of frames it took, or -1 within the limit.
int FramesUntilChange(RenderQuality& quality, double frame, double draw, int limit = 2000) {
    // Counting starts at 1, so the result is the number of frames fed, including the one that
    // caused the change.
    for (int n = 1; n <= limit; ++n) {
        if (quality.Add(frame, draw)) {
            return n;
        }
    }
    return -1;
}

TEST(RenderQuality, SlowFramesStepDownOneLevelPerHoldToTheLowestAndNoFurther) {
    RenderQuality quality;
    const int holdFrames = 50; // two seconds of 40 ms frames
    for (int level = 1; level <= RenderQuality::LOWEST; ++level) {
        EXPECT_NEAR(FramesUntilChange(quality, 0.040, 0.038), holdFrames, 1) << level;
        EXPECT_EQ(quality.Level(), level);
    }
    // At the lowest level there is nothing left to give up, so 2000 more slow frames, 80 seconds
    // of them, must report no change.
    EXPECT_EQ(FramesUntilChange(quality, 0.040, 0.038), -1);
    EXPECT_EQ(quality.Level(), RenderQuality::LOWEST);
}

TEST(RenderQuality, EachLevelGivesUpTheNextThing) {
    struct Case {
        int level;
        bool soft;
        int shadowDivisor;
        float scale;
    };
    RenderQuality quality;
    for (auto [level, soft, divisor, scale] : {Case{0, true, 1, 1.0f},
                                               {1, false, 1, 1.0f},
                                               {2, false, 2, 1.0f},
                                               {3, false, 2, 0.75f},
                                               {4, false, 2, 0.5f}}) {
        quality.SetLevel(level);
        EXPECT_EQ(quality.SoftShadows(), soft) << level;
        EXPECT_EQ(quality.ShadowDivisor(), divisor) << level;
        EXPECT_EQ(quality.RenderScale(), scale) << level;
    }
    // A level beyond the range is clamped to the lowest quality.
    quality.SetLevel(9);
    EXPECT_EQ(quality.Level(), RenderQuality::LOWEST);
}

TEST(RenderQuality, FramesWithinTheBudgetOrBetweenTheThresholdsKeepTheLevel) {
    struct Case {
        int level;
        double frame, draw;
    };
    for (auto [level, frame, draw] : {Case{0, BUDGET, 0.004},       // the top, with room to spare
                                      Case{2, BUDGET * 1.1, 0.012}, // a little slow, not much to spare
                                      Case{4, 0.050, 0.045}}) {     // the lowest, still slow
        RenderQuality quality;
        quality.SetLevel(level);
        EXPECT_EQ(FramesUntilChange(quality, frame, draw), -1) << level;
        EXPECT_EQ(quality.Level(), level);
    }
}

// Five frames of 200 ms and 25 of 16.7 ms average about 47 ms, nearly three times the budget. A
// plain mean would therefore lower the level, although the usual frame is fast.
TEST(RenderQuality, AFewHitchesAmongFastFramesDoNotDropTheLook) {
    RenderQuality quality;
    for (int n = 0; n < 600; ++n) {
        const bool hitch = n % 30 < 5; // five loading stalls in every half second
        EXPECT_FALSE(quality.Add(hitch ? 0.2 : BUDGET, hitch ? 0.19 : 0.008)) << n;
    }
    EXPECT_EQ(quality.Level(), RenderQuality::TOP);
}

TEST(RenderQuality, HeadroomStepsBackUpToTheTop) {
    RenderQuality quality;
    quality.SetLevel(3);
    for (int level = 2; level >= RenderQuality::TOP; --level) {
        // The helper returns -1 when nothing changes, so a positive count means that a step up
        // took place.
        EXPECT_GT(FramesUntilChange(quality, BUDGET, 0.004), 0);
        EXPECT_EQ(quality.Level(), level);
    }
}

// The longer wait keeps the level from swinging back and forth when the better look is just too
// slow. If the first rise took 300 frames, the second may take 598 to 602.
TEST(RenderQuality, AStepUpThatProvesTooSlowMakesTheNextOneWaitTwiceAsLong) {
    RenderQuality quality;
    quality.SetLevel(2);
    const int firstRise = FramesUntilChange(quality, BUDGET, 0.005);
    ASSERT_EQ(quality.Level(), 1);
    ASSERT_GT(FramesUntilChange(quality, 0.030, 0.028), 0); // too slow up there: back down
    ASSERT_EQ(quality.Level(), 2);
    const int secondRise = FramesUntilChange(quality, BUDGET, 0.005);
    EXPECT_EQ(quality.Level(), 1);
    EXPECT_NEAR(secondRise, 2 * firstRise, 2);
}

} // namespace
