/*
 * Tests the lens fitting, the noise shaker and the player-following look on a headless engine.
 * Each engine test builds its objects by hand, runs whole frames of 0.05 s real time and reads the
 * results from the components' public fields. The shaker and the look are driven through events of
 * the fake game, so a frame has to run first to let the components start. Expected times depend on
 * the time scale, since shakes last in game time.
 */
#include "CameraFixture.h"

#include "visuals/CameraLook.h"
#include "visuals/CameraShaker.h"
#include "visuals/GameCameraController.h"

using namespace Platform;
using Testing::Near;

namespace {

using CameraComponentsTest = Testing::CameraTest;

// The ratio is height over width, and both lens values run linearly from 1.7 to 2.1 and are
// clamped outside. For 1080x1920 the ratio is 1.7778, a share of 0.0778 / 0.4 = 0.1944, giving 24
// + 6 * 0.1944 = 25.167 and 42 + 13 * 0.1944 = 44.528. A zero size must give the lower limits.
TEST(GameCameraController, TheLensFollowsTheScreenRatioWithinItsLimits) {
    struct Case {
        int width, height;
        float orthographicSize, fieldOfView;
    };
    const Case cases[] = {
        {1080, 1620, 24.0f, 42.0f},     // 1.5: below the range
        {1000, 1700, 24.0f, 42.0f},     // 1.7
        {1080, 1920, 25.167f, 44.528f}, // 16:9
        {1000, 1900, 27.0f, 48.5f},     // 1.9
        {1000, 2100, 30.0f, 55.0f},     // 2.1
        {1080, 2340, 30.0f, 55.0f},     // 19.5:9, clamped
        {500, 2000, 30.0f, 55.0f},      // 4.0
        {1000, 1000, 24.0f, 42.0f},     // square
        {0, 0, 24.0f, 42.0f},           // no screen yet
    };
    for (const Case& c : cases) {
        const CameraLens lens = GameCameraController::LensFor(c.width, c.height);
        EXPECT_NEAR(lens.OrthographicSize, c.orthographicSize, 2e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(lens.FieldOfView, c.fieldOfView, 2e-3f) << c.width << "x" << c.height;
    }
}

TEST_F(CameraComponentsTest, TheControllerSetsItsViewsLensOnItsFirstFrame) {
    Screen::SetSize(1080, 1920);
    auto* object = GameObject::Create("View");
    auto* view = object->AddComponent<VirtualCamera>();
    object->AddComponent<GameCameraController>();
    // Adding the controller leaves the lens at 60; the 1080x1920 values arrive only with the frame
    // below.
    EXPECT_FLOAT_EQ(view->Lens.FieldOfView, 60.0f);
    Frames(1);
    EXPECT_NEAR(view->Lens.FieldOfView, 44.528f, 1e-3f);
    EXPECT_NEAR(view->Lens.OrthographicSize, 25.167f, 1e-3f);
}

/// A view with a shaker resting at small gains.
class ShakerTest : public Testing::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        auto* object = GameObject::Create("View");
        view = object->AddComponent<VirtualCamera>();
        shaker = object->AddComponent<CameraShaker>();
        shaker->IdleAmplitude = 0.1f;
        shaker->IdleFrequency = 0.2f;
        // Lets the shaker start, so the tests find it resting at the idle gains set above.
        Frames(1);
    }
    // Compares floats exactly, which works because the gains are expected to arrive as given,
    // without arithmetic.
    [[nodiscard]] bool Gains(float amplitude, float frequency) const {
        return view->Noise.AmplitudeGain == amplitude && view->Noise.FrequencyGain == frequency;
    }
    VirtualCamera* view = nullptr;
    CameraShaker* shaker = nullptr;
};

TEST_F(ShakerTest, AScreenShakeSetsTheGainsForItsGameTimeThenRests) {
    EXPECT_TRUE(Gains(0.1f, 0.2f)) << "rests at the idle noise from the start";
    // At double speed a 0.05 s frame is 0.1 s of game time, so a 0.4 s shake is still on after
    // three frames and over after five. Measured in real time, it would still run at that point.
    Time::SetTimeScale(2.0f);
    game.ScreenShake().Invoke(0.4f, 2.0f, 15.0f);
    EXPECT_TRUE(Gains(2.0f, 15.0f));
    Frames(3); // 0.3 s of game time
    EXPECT_TRUE(Gains(2.0f, 15.0f));
    Frames(2); // 0.5 s of game time, 0.25 s of real time
    EXPECT_TRUE(Gains(0.1f, 0.2f));

    shaker->ShakeCamera(0.2f);
    EXPECT_TRUE(Gains(0.5f, 10.0f)) << "the default shake";
}

TEST_F(ShakerTest, OverlappingShakesEachRestAtTheirOwnEnd) {
    game.ScreenShake().Invoke(0.4f, 2.0f, 15.0f);
    Frames(2); // 0.1 s
    game.ScreenShake().Invoke(0.4f, 1.0f, 10.0f);
    EXPECT_TRUE(Gains(1.0f, 10.0f));
    Frames(7); // 0.45 s: the first shake is over and rests the view, though the second still runs
    EXPECT_TRUE(Gains(0.1f, 0.2f));
    // Starts at 0.45 s and would run to 0.85 s, but the second shake, started at 0.1 s, ends at
    // 0.5 s and resets the gains.
    game.ScreenShake().Invoke(0.4f, 0.5f, 10.0f);
    EXPECT_TRUE(Gains(0.5f, 10.0f));
    Frames(2); // 0.55 s: the second shake's end rests the view in the middle of the third
    EXPECT_TRUE(Gains(0.1f, 0.2f));
}

TEST_F(ShakerTest, ADisabledShakerRestsAndNoLongerListens) {
    game.ScreenShake().Invoke(1.0f, 2.0f, 15.0f);
    shaker->SetEnabled(false);
    EXPECT_TRUE(Gains(0.1f, 0.2f));
    // Disabling must also drop the subscription; otherwise the next Invoke would shake a disabled
    // component.
    EXPECT_EQ(game.ScreenShake().Count(), 0);
    game.ScreenShake().Invoke(1.0f, 2.0f, 15.0f);
    EXPECT_TRUE(Gains(0.1f, 0.2f));
    shaker->SetEnabled(true);
    game.ScreenShake().Invoke(1.0f, 2.0f, 15.0f);
    EXPECT_TRUE(Gains(2.0f, 15.0f)) << "listens again once enabled";
}

TEST_F(CameraComponentsTest, TheLookLeansTheRigTowardsThePlayerAcrossAndWithZeroYMinKeepsItsHeight) {
    auto* rigObject = GameObject::Create("CameraRig");
    rigObject->GetTransform().SetPosition({0, 3, -2});
    rigObject->GetTransform().SetEulerAngles({10, 0, 0});
    auto* look = rigObject->AddComponent<CameraLook>();
    look->LookX = true;
    look->LookY = true;
    look->yMin = 0.0f;
    look->yMax = 10.0f;
    look->YcamAngle = 4.0f;
    look->YcamPosMin = 0.0f;
    look->YcamPosMax = 2.0f;
    Frames(1);
    auto* part = GameObject::Create("Part");
    part->GetTransform().SetPosition({5, 5, 0});

    // The event applies the look without a frame. The part at x 5 gives a share of 0.75, so the
    // angle goes from -4 to 4 and lands on 2, while the position goes from 1 to -1 and lands on
    // -0.5. Its y of 5 in 0..10 gives 0.5, which adds 1 of the 2 units to the start height of 3.
    game.PlayerInitialized().Invoke(nullptr, &part->GetTransform());
    EXPECT_NEAR(look->startRotY, 10.0f, 1e-3f);
    EXPECT_NEAR(look->startPosY, 3.0f, 1e-4f);
    EXPECT_NEAR(look->lerpX, 0.75f, 1e-5f);
    EXPECT_NEAR(look->rotY, 2.0f, 1e-4f);
    EXPECT_NEAR(look->posX, -0.5f, 1e-5f);
    EXPECT_NEAR(look->lerpY, 0.5f, 1e-5f);
    const Transform& rig = rigObject->GetTransform();
    EXPECT_TRUE(Near(rig.Position(), {-0.5f, 4.0f, -2.0f})) << "set at once";
    EXPECT_NEAR(rig.EulerAngles().x, 10.0f, 1e-3f);
    EXPECT_NEAR(rig.EulerAngles().y, 2.0f, 1e-3f);

    // The part moves far left and high: across follows, but with yMin at 0 the height keeps its share.
    part->GetTransform().SetPosition({-10, 9, 0});
    // Two seconds let the eased motion settle, hence the wider tolerances below. A height that
    // followed y 9 would have a share of 0.9 and stand at 4.8, not 4.
    Frames(40);
    EXPECT_NEAR(look->lerpX, 0.0f, 1e-5f);
    EXPECT_NEAR(look->lerpY, 0.5f, 1e-5f);
    EXPECT_NEAR(rig.Position().x, 1.0f, 0.05f) << "absolute x: the far side is +XcamPos";
    EXPECT_NEAR(rig.Position().y, 4.0f, 1e-3f);
    EXPECT_NEAR(rig.Position().z, -2.0f, 1e-4f);
    // Euler angles are read back in 0..360, so a turn of -4 degrees appears as 356.
    EXPECT_NEAR(rig.EulerAngles().y, 360.0f - 4.0f, 0.3f);
}

} // namespace
