// The multiplier bar and its needle, built in code so each case controls the cell widths.
#include "platform/ui/UIFixture.h"

#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/screens/ElasticArrow.h"
#include "ui/screens/MultiplierBoxUI.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

using namespace Platform;

namespace {

/// Degrees of a rotation about z.
float AngleZ(const Transform& transform) {
    // A turn by angle a about z is the quaternion with z = sin(a/2) and w = cos(a/2), so twice the
    // arctangent gives a back with its sign. For z = -0.1045 and w = 0.9945 that is about -12
    // degrees. It holds only for rotations purely about z.
    const glm::quat q = transform.LocalRotation();
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

} // namespace

class MultiplierBarTest : public Testing::UITest {
protected:
    struct Cell {
        int Multiplier;
        float Width;
    };

    /// A box of boxWidth with the bar of barWidth centred in it and the cells laid out along the bar.
    MultiplierBoxUI& MakeBar(std::initializer_list<Cell> cells, float boxWidth, float barWidth) {
        GameObject& canvas = MakeCanvas();
        GameObject& box = MakeElement("Box", canvas, {.Size = {boxWidth, 200.0f}});
        // Kept inactive while it is put together, so the bar component does not start before its
        // line and selector references are set. It is switched on at the end.
        box.SetActive(false);
        GameObject& row = MakeFull("Cells", box);
        auto* layout = row.AddComponent<UI::HorizontalLayoutGroup>();
        // Equal padding left and right makes the cells start where the centred line starts: a 300
        // bar in a 400 box leaves 50 on each side.
        const float inset = (boxWidth - barWidth) / 2.0f;
        layout->Padding = {inset, inset, 0.0f, 0.0f};
        // Lets the layout group set the widths of the cells from their PreferredWidth, which is
        // how a test chooses where the borders fall.
        layout->ChildControlWidth = true;
        layout->ChildControlHeight = true;
        layout->ChildForceExpandHeight = true;
        for (const Cell& c : cells) {
            GameObject& element = MakeElement("x" + std::to_string(c.Multiplier), row);
            element.AddComponent<UI::LayoutElement>()->PreferredWidth = c.Width;
            element.AddComponent<MultiplierImageUI>()->Multiplier = c.Multiplier;
        }
        GameObject& line = MakeElement("Line", box, {.Size = {barWidth, 200.0f}});
        // Anchored to the left edge of the line, so the x of its anchored position is the distance
        // from the bar's left end: 0 at the start and 300 at the right end of a 300 bar.
        GameObject& selector =
            MakeElement("Selector", line, {.AnchorMin = {0, 1}, .AnchorMax = {0, 1}, .Size = {20, 20}});
        auto* bar = box.AddComponent<MultiplierBoxUI>();
        bar->_lineAreaRect = &RectOf(line);
        bar->_arrowRect = &RectOf(selector);
        box.SetActive(true);
        // The borders are worked out from the laid-out cells, so frames must pass before a test
        // can read them.
        engine->RunFrames(2);
        return *bar;
    }

    /// Shows the bar again and counts the seconds of frames until the selector turns at the right end.
    static double SecondsToCross(Engine& engine, MultiplierBoxUI& bar, double frame) {
        // Hiding and showing restarts the sweep at the left end, moving right, so the frames
        // already run by MakeBar do not count.
        bar.GetGameObject().SetActive(false);
        bar.GetGameObject().SetActive(true);
        int frames = 0;
        // _sing is positive on the way right and turns negative at the right end. The frame limit
        // ends the loop if the selector never gets there.
        while (bar._sing > 0.0f && frames < 10000) {
            engine.RunFrames(1, frame);
            ++frames;
        }
        // Unscaled seconds: the time scale changes how many frames are needed, not how long a
        // frame counts here.
        return frames * frame;
    }
};

TEST_F(MultiplierBarTest, BordersComeFromTheLayoutAndPickTheCellUnderTheSelector) {
    // The bar is 300 wide inside a 400 box: borders are measured from the bar's own left end.
    MultiplierBoxUI& bar = MakeBar({{2, 99}, {3, 99}, {5, 102}}, 400.0f, 300.0f);
    ASSERT_TRUE(bar.BordersReady());
    // The ends of the bar in the box's own measure: the inset of 50, and 50 + 300.
    EXPECT_FLOAT_EQ(bar._leftLineBorder, 50.0f);
    EXPECT_FLOAT_EQ(bar._rightLineBorder, 350.0f);
    ASSERT_EQ(bar._multipliersBorders.size(), 3u);
    // A border is the right end of a cell as a fraction of the bar: 99/300, 198/300 and 300/300.
    // Measured from the box instead, the first would be (50 + 99)/400, about 0.37.
    EXPECT_FLOAT_EQ(bar._multipliersBorders[0], 0.33f);
    EXPECT_FLOAT_EQ(bar._multipliersBorders[1], 0.66f);
    EXPECT_FLOAT_EQ(bar._multipliersBorders[2], 1.0f);

    bar.Stoped = true; // keeps the frames from moving the selector while it is placed by hand
    struct Case {
        float position;
        int id;
        int multiplier;
    };
    // A selector exactly on an inner border belongs to the cell on its right, so 0.33 already
    // reads as the second cell. The far end, 1.0, has no cell to its right and stays in the last
    // one.
    for (auto [position, id, multiplier] : {Case{0.0f, 0, 2},
                                            {0.2f, 0, 2},
                                            {0.33f, 1, 3},
                                            {0.5f, 1, 3},
                                            {0.66f, 2, 5},
                                            {0.8f, 2, 5},
                                            {1.0f, 2, 5}}) {
        bar._timeDelta = position;
        EXPECT_EQ(bar.GetCurrentMultiplierID(), id) << position;
        // Passing false reads the value without freezing the bar.
        EXPECT_EQ(bar.GetCurrentMultiplier(false), multiplier) << position;
    }
}

TEST_F(MultiplierBarTest, PastALastBorderShortOfTheEndReadsAsTheFirstCell) {
    MultiplierBoxUI& bar = MakeBar({{2, 90}, {3, 90}, {5, 90}}, 300.0f, 300.0f);
    // The cells cover 270 of 300 units, so the last border is at 0.9 and the final tenth of the
    // bar has no cell. At 0.95 the search finds none and the answer falls back to index 0, the
    // multiplier 2.
    ASSERT_FLOAT_EQ(bar._multipliersBorders[2], 0.9f);
    bar.Stoped = true;
    bar._timeDelta = 0.85f;
    EXPECT_EQ(bar.GetCurrentMultiplier(false), 5);
    bar._timeDelta = 0.95f;
    EXPECT_EQ(bar.GetCurrentMultiplierID(), 0);
    EXPECT_EQ(bar.GetCurrentMultiplier(false), 2);
}

TEST_F(MultiplierBarTest, FlatCurveCrossesAtTheEndsOfTheSpeedRangeOnScaledTime) {
    MultiplierBoxUI& bar = MakeBar({{2, 150}, {3, 150}}, 300.0f, 300.0f);
    bar._minSpeed = 2.0f;
    bar._maxSpeed = 5.0f;
    struct Case {
        float curve;
        float timeScale;
        double seconds; // real seconds from the left end to the right end
    };
    // The curve's value picks the speed between minimum and maximum, in bar lengths a second: 0
    // gives 2, so 0.5 s to cross, and 1 gives 5, so 0.2 s. Doubling the time scale turns 2 into 4,
    // so 0.25 s.
    for (auto [curve, timeScale, seconds] : {Case{0.0f, 1.0f, 0.5}, {1.0f, 1.0f, 0.2}, {0.0f, 2.0f, 0.25}}) {
        bar._moveCurve = AnimationCurve::Constant(0.0f, 1.0f, curve);
        Time::SetTimeScale(timeScale);
        constexpr double frame = 0.01;
        // Crossings are counted in whole frames, so the result may be off by one frame; the small
        // extra absorbs rounding.
        EXPECT_NEAR(SecondsToCross(*engine, bar, frame), seconds, frame + 1e-6) << curve << " x" << timeScale;
        // The position is held at exactly 1 on the turning frame, even when the last step would
        // have carried it past the end.
        EXPECT_FLOAT_EQ(bar._timeDelta, 1.0f);
        EXPECT_FLOAT_EQ(bar._arrowRect->AnchoredPosition.x, 300.0f)
            << "the selector sits at the bar's right end";
    }
}

TEST_F(MultiplierBarTest, SelectorComesBackAfterTheRightEnd) {
    MultiplierBoxUI& bar = MakeBar({{2, 150}, {3, 150}}, 300.0f, 300.0f);
    bar._minSpeed = bar._maxSpeed = 1.0f;
    // Restarts the sweep from the left, since MakeBar has already let it run for two frames.
    bar.GetGameObject().SetActive(false);
    bar.GetGameObject().SetActive(true);
    engine->RunFrames(150, 0.01); // 1.5 s at one bar length a second: right, then half way back
    EXPECT_LT(bar._sing, 0.0f);
    EXPECT_NEAR(bar._timeDelta, 0.5f, 0.02f);
    // The same tolerance as the line above in UI units: 0.02 of a bar 300 long is 6.
    EXPECT_NEAR(bar._arrowRect->AnchoredPosition.x, 150.0f, 6.0f);
}

TEST_F(MultiplierBarTest, FreezingStopsTheSweepUntilTheBarIsShownAgain) {
    MultiplierBoxUI& bar = MakeBar({{2, 100}, {3, 100}, {5, 100}}, 300.0f, 300.0f);
    // Moves the selector off the left end first, so that a frozen position can be told apart from
    // a bar that was reset.
    engine->RunFrames(10, 0.01);
    const float frozenAt = bar._timeDelta;
    // Passing true returns the multiplier and stops the bar in the same call, so the value handed
    // out is the one the selector stays on.
    const int multiplier = bar.GetCurrentMultiplier(true);
    EXPECT_TRUE(bar.Stoped);
    engine->RunFrames(30, 0.01);
    EXPECT_FLOAT_EQ(bar._timeDelta, frozenAt);
    EXPECT_EQ(bar.GetCurrentMultiplier(false), multiplier);

    // Being shown again clears the stop and puts the selector back at the left end, heading right;
    // it does not resume from where it froze.
    bar.GetGameObject().SetActive(false);
    bar.GetGameObject().SetActive(true);
    EXPECT_FALSE(bar.Stoped);
    EXPECT_EQ(bar._timeDelta, 0.0f);
    EXPECT_EQ(bar._sing, 1.0f);
    engine->RunFrames(5, 0.01);
    EXPECT_GT(bar._timeDelta, 0.0f);
}

class ElasticArrowTest : public Testing::UITest {
protected:
    // The animator is added before the arrow, so it is there when the arrow starts. The one frame
    // lets that start-up finish before the test calls UpdateArrow by hand.
    ElasticArrow& MakeArrow() {
        GameObject& canvas = MakeCanvas();
        GameObject& needle = MakeElement("Needle", canvas);
        needle.AddComponent<Animator>();
        auto* arrow = needle.AddComponent<ElasticArrow>();
        engine->RunFrames(1);
        return *arrow;
    }
    // The arrow is told nothing about speed; it works out the motion from how its position changed
    // between calls, so tests shift the transform before an update.
    static void MoveBy(ElasticArrow& arrow, float x) {
        Transform& transform = arrow.GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(x, 0.0f, 0.0f));
    }
    static constexpr float DT = 1.0f / 60.0f;
};

TEST_F(ElasticArrowTest, ArrowStoppedWhileStillHasNoSwing) {
    ElasticArrow& arrow = MakeArrow();
    // These calls count as moving, but the position never changes, so the stop that follows has no
    // last move to start a swing from.
    for (int i = 0; i < 3; ++i) {
        arrow.UpdateArrow(DT, 0.0f, false);
    }
    for (int i = 0; i < 60; ++i) {
        arrow.UpdateArrow(DT, 0.0f, true);
        ASSERT_NEAR(AngleZ(arrow.GetTransform()), 0.0f, 1e-4f) << "call " << i;
    }
}

TEST_F(ElasticArrowTest, MovingShowsThePhaseOnTheAnimator) {
    ElasticArrow& arrow = MakeArrow();
    Animator* animator = arrow._animator.Get();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasController()) << "the needle gets its built-in sweep";
    arrow.UpdateArrow(DT, 0.25f, false);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FLOAT_EQ(animator->GetFloat("PlayTime"), 0.25f);
    // The angle is read straight after the call, with no frame run in between, so UpdateArrow
    // itself must have applied the pose for that phase.
    EXPECT_NEAR(AngleZ(arrow.GetTransform()), -12.0f, 0.01f) << "a quarter in, the tip trails the move right";
    arrow.UpdateArrow(DT, 0.75f, false);
    EXPECT_NEAR(AngleZ(arrow.GetTransform()), 12.0f, 0.01f) << "and on the way back it trails to the right";
    arrow.UpdateArrow(DT, 0.75f, true);
    // While it was enabled, the animator set the rotation from the phase; it is switched off so
    // that the swing can set it instead.
    EXPECT_FALSE(animator->Enabled()) << "a stopped needle swings on its own";
}

TEST_F(ElasticArrowTest, LastMoveStartsADampedSwingThatNeverPassesTheMaximumAngle) {
    struct Case {
        float step;   // UI units per call before the stop
        float widest; // the largest angle the swing may reach
    };
    // The swing's size grows with the last step up to 1 unit, then stays at the 35 degree maximum:
    // a step of 0.5 allows 17.5 degrees, and a step of 40 still allows 35.
    for (auto [step, widest] : {Case{0.5f, 0.5f * 35.0f}, {40.0f, 35.0f}}) {
        ElasticArrow& arrow = MakeArrow();
        for (int i = 0; i < 5; ++i) {
            // The shift comes before the update so that the call sees a displacement; the phase
            // stays at 0.1, leaving the position as the thing that varies.
            MoveBy(arrow, step);
            arrow.UpdateArrow(DT, 0.1f, false);
        }
        arrow.UpdateArrow(DT, 0.1f, true);
        const float first = AngleZ(arrow.GetTransform());
        // The first stopped call must already give a clear swing to the positive side: over 8.75
        // degrees for the small step and over 17.5 for the large one.
        EXPECT_GT(first, 0.5f * widest) << step << ": a move right flings the tip right";
        float largest = 0.0f;
        // 600 calls of a sixtieth of a second make ten seconds of swing. The largest angle is kept
        // over all of them, since the peak may come after the first call.
        for (int i = 0; i < 600; ++i) {
            arrow.UpdateArrow(DT, 0.1f, true);
            largest = std::max(largest, std::abs(AngleZ(arrow.GetTransform())));
        }
        EXPECT_LE(largest, widest + 1e-3f) << step;
        EXPECT_LT(std::abs(AngleZ(arrow.GetTransform())), 0.5f) << step << ": the swing has died down";
        // Removes this case's needle, with a frame for the engine to finish the removal, so the
        // next case begins with a fresh one that has no motion stored.
        Destroy(&arrow.GetGameObject());
        engine->RunFrames(1);
    }
}
