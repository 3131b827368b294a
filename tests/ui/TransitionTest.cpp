/*
 * Checks a full-screen curtain laid over a button: how long it takes to cover and uncover, its
 * opacity on the way, and whether a tap still reaches the button. A helper component awaits the
 * curtain's routine and notes the real time at which it ends; the tests wait for that note or
 * count frames. Curtain, button and helper are built anew for each test.
 */
#include "platform/ui/UIFixture.h"

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/TransitionController.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

/// Awaits one curtain routine and notes when it is over.
class CurtainUser : public Component {
public:
    // The routine holds the curtain by reference, so the curtain has to live until it ends; the
    // fixture puts both components on one object.
    Routine Await(TransitionController& curtain, bool show, float duration) {
        co_await curtain.Show(show, duration);
        Done = true;
        DoneAt = Time::RealtimeSinceStartup();
    }
    bool Done = false;
    double DoneAt = 0.0;
};

} // namespace

class Curtain : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject& screens = MakeCanvas();
        GameObject& buttonObject = MakeElement("Button", screens, {.Size = {300, 300}});
        buttonObject.AddComponent<Image>();
        buttonObject.AddComponent<Button>()->OnClick.AddListener([this] { ++clicks; });

        GameObject& top = MakeCanvas({0, 0}, 0.0f, 100);
        GameObject& cover = MakeFull("Curtain", top);
        auto* image = cover.AddComponent<Image>();
        image->Color = {0, 0, 0, 1};
        curtain = top.AddComponent<TransitionController>();
        curtain->TransitionImage = image;
        curtain->Awake(); // the reference is set after creation here; data sets it before
        user = top.AddComponent<CurtainUser>();
    }
    void Show(bool show, float duration) {
        // Cleared before the start, or a wait on Done after a second Show would return at once
        // with the first one's result.
        user->Done = false;
        user->StartRoutine(user->Await(*curtain, show, duration));
    }

    TransitionController* curtain = nullptr;
    CurtainUser* user = nullptr;
    int clicks = 0;
};

TEST_F(Curtain, StartsHiddenAndClear) {
    EXPECT_FALSE(curtain->Covering());
    EXPECT_EQ(curtain->Alpha(), 0.0f);
}

TEST_F(Curtain, CoversInItsDurationOfRealTimeWhateverTheTimeScale) {
    Time::SetTimeScale(0.25f);
    const double start = Time::RealtimeSinceStartup();
    Show(true, 0.25f);
    engine->RunFrames(12, 1.0 / 60.0); // 0.2 s
    EXPECT_FALSE(user->Done);
    // 0.2 / 0.25 = 0.8. One frame is worth (1/60) / 0.25 ≈ 0.067, which the tolerance just allows.
    EXPECT_NEAR(curtain->Alpha(), 0.8f, 0.07f);
    engine->RunUntil([&] { return user->Done; }, 1.0, 1.0 / 60.0);
    EXPECT_TRUE(user->Done);
    EXPECT_NEAR(user->DoneAt - start, 0.25, 1.5 / 60.0);
    EXPECT_EQ(curtain->Alpha(), 1.0f);
    EXPECT_TRUE(curtain->Covering());
    // 0.25 s of real time at a scale of 0.25 is about 0.06 s of game time.
    EXPECT_LT(Time::GameTime(), 0.1) << "game time ran at a quarter";
}

TEST_F(Curtain, TakesTouchesWhileItCovers) {
    Show(true, 0.25f);
    engine->RunFrames(2);
    // Two of 15 frames in, the curtain is still mostly clear, yet it already takes the tap.
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 0);
    engine->RunUntil([&] { return user->Done; }, 1.0);
    Show(false, 0.25f);
    engine->RunUntil([&] { return user->Done; }, 1.0);
    EXPECT_FALSE(curtain->Covering());
    EXPECT_EQ(curtain->Alpha(), 0.0f);
    Tap(0, {540, 960});
    // The same tap now counts, so the 0 above was the curtain's doing and not a missed button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Curtain, ZeroDurationReachesTheTargetWithinAFrame) {
    Show(true, 0.0f);
    engine->RunFrames(1);
    EXPECT_TRUE(user->Done);
    EXPECT_EQ(curtain->Alpha(), 1.0f);
}

TEST_F(Curtain, TransitionCallsBackWhileCoveredThenUncovers) {
    // Neither value can be a real result, so a callback that never ran fails the checks below.
    float alphaAtCallback = -1.0f;
    double calledAt = -1.0;
    curtain->Transition(
        [&] {
            alphaAtCallback = curtain->Alpha();
            calledAt = Time::RealtimeSinceStartup();
        },
        0.1f);
    EXPECT_TRUE(curtain->Covering());
    engine->RunFrames(30);
    EXPECT_EQ(alphaAtCallback, 1.0f);
    // The callback comes when the covering half is over. The test runs no frame before Transition,
    // so the time is compared with 0.1 directly.
    EXPECT_NEAR(calledAt, 0.1, 1.5 / 60.0);
    EXPECT_FALSE(curtain->Covering());
    EXPECT_EQ(curtain->Alpha(), 0.0f);

    curtain->Transition(nullptr, 0.1f);
    engine->RunFrames(3);
    // Three frames are 0.05 s, half way through covering.
    EXPECT_GT(curtain->Alpha(), 0.0f);
    engine->RunFrames(30);
    EXPECT_FALSE(curtain->Covering()) << "no callback: still a full fade in and out";
}
