/*
 * Runs the unlock scene on a bare engine and follows the box from closed to opened. A model is
 * handed over in Setup, two taps open the box, the model becomes active after a wait, and the
 * callback then sets the flag the tests look for. Taps are written into the global input state and
 * take effect as frames run, so every tap and wait here moves the engine on. A mechanic ends up
 * turning on its stand, while a location stands still.
 */
#include "rewards/SurpriseBox.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Platform;

namespace {

constexpr double FRAME = 1.0 / 60.0;

/// The shipped unlock scene alone, headless, with a model in its box.
class SurpriseBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        // Input and a render system that draws nothing are added before the scene loads, so both
        // are there when its objects start.
        engine->AddSystem<InputSystem>(false);
        engine->AddSystem<NullRenderSystem>();
        auto scene = engine->Scenes().LoadScene(9);
        ASSERT_TRUE(scene) << scene.Error();
        engine->Scenes().SetActiveScene(scene.Value());
        box = SurpriseBox::Instance;
        ASSERT_NE(box, nullptr);
        auto made = Templates::Instantiate("unlock/Fan");
        ASSERT_TRUE(made) << made.Error();
        model = made.Value();
    }
    void TearDown() override {
        // The input state is global and outlives the engine, so a finger left down would carry
        // over into the next test.
        Input::State().Reset();
        engine.reset();
    }
    // The press and the release each get a frame of their own, so one tap costs two frames.
    void Tap() {
        Input::State().TouchDown(0, {270, 480});
        engine->RunFrames(1, FRAME);
        Input::State().TouchUp(0, {270, 480});
        engine->RunFrames(1, FRAME);
    }
    /// Frames until the condition holds; the real seconds that took, or -1.
    double RealSecondsUntil(const std::function<bool()>& condition, double limit = 10.0) {
        const double start = Time::RealtimeSinceStartup();
        // The condition is tested before the first frame, so one that already holds gives 0. The
        // limit is in real seconds, which keeps slow motion from stretching it.
        while (!condition()) {
            if (Time::RealtimeSinceStartup() - start > limit) {
                return -1.0;
            }
            engine->RunFrames(1, FRAME);
        }
        return Time::RealtimeSinceStartup() - start;
    }
    [[nodiscard]] Transform& SpawnPoint() const { return box->_spawnPoint->GetTransform(); }

    Testing::TempFolder persistent;
    std::unique_ptr<Engine> engine;
    SurpriseBox* box = nullptr;
    GameObject* model = nullptr;
    bool opened = false;
};

} // namespace

TEST_F(SurpriseBoxTest, OpensOnTheSecondTapAndRevealsOnRealTimeEvenInSlowMotion) {
    // The position is taken before Setup, as the spawn point may be moved while the box opens and
    // has to be back here at the end.
    const glm::vec3 start = SpawnPoint().Position();
    // At this scale a two-second wait on game time would last about 6.7 real seconds, far outside
    // the tolerance below.
    Time::SetTimeScale(0.3f);
    box->Setup(model, UnlockBoxItem::Mechanic, [this] { opened = true; });
    EXPECT_FALSE(model->ActiveSelf()) << "hidden in the closed box";
    EXPECT_EQ(&model->GetTransform().Parent()->GetGameObject(), box->_spawnPoint.Get());

    Tap();
    EXPECT_EQ(box->Taps(), 1);
    // 120 frames are two seconds, as long as the reveal takes, so a box opened by one tap would
    // have shown its model by now.
    engine->RunFrames(120, FRAME);
    EXPECT_FALSE(model->ActiveSelf()) << "one tap does not open it";
    Tap();
    EXPECT_EQ(box->Taps(), 2);
    Tap();
    EXPECT_EQ(box->Taps(), 2) << "taps after it opened are not counted";

    const double reveal = RealSecondsUntil([this] { return model->ActiveSelf(); });
    // The third tap has already used two frames of the two seconds, leaving about 1.967, with
    // three frames (0.05) of leeway.
    EXPECT_NEAR(reveal, 2.0 - 2 * FRAME, 3 * FRAME);
    EXPECT_TRUE(box->_spawnPointAnimator->Enabled());
    const double open = RealSecondsUntil([this] { return opened; });
    EXPECT_NEAR(open, 1.5, 2 * FRAME);

    EXPECT_EQ(box->_rotateAnimator->CurrentStateName(), "Turning") << "a mechanic turns on its stand";
    EXPECT_EQ(SpawnPoint().Parent(), &box->_rotateAnimator->GetTransform());
    EXPECT_NEAR(glm::distance(SpawnPoint().Position(), start), 0.0f, 1e-4f);
}

TEST_F(SurpriseBoxTest, ALocationIsShownStillWhereTheSpawnPointStarted) {
    const glm::vec3 start = SpawnPoint().Position();
    box->Setup(model, UnlockBoxItem::Location, [this] { opened = true; });
    Tap();
    Tap();
    // A timeout gives -1, so asking for more than 0 rejects both a box that never opens and one
    // that is open at once.
    ASSERT_GT(RealSecondsUntil([this] { return opened; }), 0.0);
    EXPECT_FALSE(box->_rotateAnimator->Enabled());
    EXPECT_NEAR(glm::distance(SpawnPoint().Position(), start), 0.0f, 1e-4f);
    EXPECT_TRUE(model->ActiveInHierarchy());
}

TEST_F(SurpriseBoxTest, APressInTheFrameTheBoxIsSetUpIsNoTap) {
    // The finger goes down before Setup and comes up after it, so the box sees only the release.
    Input::State().TouchDown(0, {270, 480});
    engine->RunFrames(1, FRAME);
    box->Setup(model, UnlockBoxItem::Mechanic, [this] { opened = true; });
    Input::State().TouchUp(0, {270, 480});
    engine->RunFrames(3, FRAME);
    EXPECT_EQ(box->Taps(), 0);
}
