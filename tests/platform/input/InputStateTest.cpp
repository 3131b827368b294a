/*
 * Checks how raw touch, mouse and key events become per-frame input state. Events are fed in first
 * and show up after the next BeginFrame, which also advances touches that got no event. The tests
 * therefore alternate between sending events and calling BeginFrame, then read phases, positions
 * and button edges.
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

TouchPhase PhaseOf(const InputState& state, int finger) {
    const Touch* touch = state.FindTouch(finger);
    EXPECT_NE(touch, nullptr) << "finger " << finger;
    return touch != nullptr ? touch->Phase : TouchPhase::Canceled;
}

TEST(InputState, ATouchGoesThroughItsPhasesOneFrameEach) {
    InputState state;
    state.TouchDown(0, {10, 20});
    state.BeginFrame();
    EXPECT_EQ(PhaseOf(state, 0), TouchPhase::Began);
    state.BeginFrame();
    EXPECT_EQ(PhaseOf(state, 0), TouchPhase::Stationary);
    state.TouchMove(0, {15, 30});
    state.BeginFrame();
    EXPECT_EQ(PhaseOf(state, 0), TouchPhase::Moved);
    // The delta is the movement since the previous frame: (15 - 10, 30 - 20) = (5, 10).
    EXPECT_EQ(state.FindTouch(0)->DeltaPosition, glm::vec2(5, 10));
    state.TouchUp(0, {16, 31});
    state.BeginFrame();
    EXPECT_EQ(PhaseOf(state, 0), TouchPhase::Ended);
    EXPECT_EQ(state.FindTouch(0)->Position, glm::vec2(16, 31));
    // An ended touch stays visible for one frame, and the next BeginFrame removes it.
    state.BeginFrame();
    EXPECT_TRUE(state.Touches().empty());
}

TEST(InputState, DownAndUpInOneFrameStillShowBeganThenEnded) {
    InputState state;
    state.TouchDown(3, {1, 1});
    state.TouchMove(3, {2, 2});
    state.TouchUp(3, {4, 4});
    // The down and the move merge into one Began frame at (2, 2). The up is held back for the
    // following frame, so a quick tap cannot be missed by code that polls once a frame.
    state.BeginFrame();
    EXPECT_EQ(PhaseOf(state, 3), TouchPhase::Began);
    EXPECT_EQ(state.FindTouch(3)->Position, glm::vec2(2, 2));
    state.BeginFrame();
    EXPECT_EQ(PhaseOf(state, 3), TouchPhase::Ended);
    EXPECT_EQ(state.FindTouch(3)->Position, glm::vec2(4, 4));
}

TEST(InputState, MouseLeftButtonIsFingerZeroAndCancelEndsATouch) {
    InputState state;
    state.MouseButton(0, true, {100, 200});
    state.TouchDown(1, {5, 5});
    state.BeginFrame();
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_EQ(PhaseOf(state, 0), TouchPhase::Began);
    // The mouse holds finger 0 and the touch holds finger 1, which leaves 2 as the next free id.
    EXPECT_EQ(state.FreeFingerId(), 2);
    state.MouseMove({110, 190});
    state.TouchCancel(1);
    state.BeginFrame();
    // Down is an edge reported for one frame, while GetMouseButton stays true until the release.
    EXPECT_FALSE(state.GetMouseButtonDown(0));
    EXPECT_TRUE(state.GetMouseButton(0));
    EXPECT_EQ(PhaseOf(state, 0), TouchPhase::Moved);
    EXPECT_EQ(PhaseOf(state, 1), TouchPhase::Canceled);
    state.MouseButton(0, false, {110, 190});
    state.BeginFrame();
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_EQ(PhaseOf(state, 0), TouchPhase::Ended);
}

TEST(InputState, KeysReportDownHeldAndUp) {
    InputState state;
    state.KeyDown(KeyCode::Escape);
    state.BeginFrame();
    // Pressing Escape must also register as BACK_KEY.
    EXPECT_TRUE(state.GetKeyDown(BACK_KEY));
    EXPECT_TRUE(state.GetKey(KeyCode::Escape));
    state.KeyDown(KeyCode::Escape); // key repeat is not a new press
    state.BeginFrame();
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(state.GetKey(KeyCode::Escape));
    state.KeyUp(KeyCode::Escape);
    state.BeginFrame();
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(state.GetKey(KeyCode::Escape));
}

} // namespace
