/*
 * Checks how the rig controller on the main camera picks one of several virtual cameras and moves
 * the real camera to it. Views are ranked by priority, then by which was enabled or raised last,
 * and a change of view is blended over the default blend time or cut when that is zero. The tests
 * change views between frames and look at the camera afterwards, since the rig only reacts when a
 * frame runs. The last test reads a view from JSON.
 */
#include "RenderFixture.h"

#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Time.h"
#include "platform/render/CameraRigController.h"
#include "platform/render/VirtualCamera.h"

#include <gmock/gmock.h>

using namespace Platform;

namespace {

/// A main camera with a rig controller, and views to hand it.
class VirtualCameraTest : public Testing::RenderScene {
protected:
    // The camera starts at z = -50 with a field of view of 70, a pose that no view in these tests
    // uses, so it is clear whether a view has taken over.
    void SetUp() override {
        RenderScene::SetUp();
        camera = AddCamera({0, 0, -50}, {0, 0, 0});
        camera->FieldOfView = 70.0f;
        rig = camera->GetGameObject().AddComponent<CameraRigController>();
        rig->DefaultBlendTime = 1.0f;
    }

    // The view gets its values after it has been added, so they must be in place before the next
    // frame runs.
    VirtualCamera* AddView(const std::string& name, glm::vec3 position, int priority,
                           float fieldOfView = 50.0f) {
        auto* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* view = object->AddComponent<VirtualCamera>();
        view->Priority = priority;
        view->Lens.FieldOfView = fieldOfView;
        return view;
    }

    /// Runs frames of 0.05 s: the blend of 1 s takes 20 of them.
    void Frames(int count) { engine->RunFrames(count, 0.05); }

    [[nodiscard]] glm::vec3 CameraAt() const { return camera->GetTransform().Position(); }

    Camera* camera = nullptr;
    CameraRigController* rig = nullptr;
};

// Compares points by distance, since blending and rotation leave small rounding errors.
MATCHER_P(Near, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

TEST_F(VirtualCameraTest, TheFirstLiveViewIsTakenAtOnce) {
    AddView("A", {1, 2, -10}, 10, 40.0f);
    Frames(1);
    EXPECT_THAT(CameraAt(), Near(glm::vec3(1, 2, -10))) << "no blend from the authored pose";
    EXPECT_FLOAT_EQ(camera->FieldOfView, 40.0f);
    EXPECT_FALSE(rig->IsBlending());
}

TEST_F(VirtualCameraTest, TheHighestPriorityWinsAndTheCameraBlendsOverTheBlendTime) {
    VirtualCamera* a = AddView("A", {0, 0, -10}, 10, 40.0f);
    VirtualCamera* b = AddView("B", {10, 0, -10}, 5, 60.0f);
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), a);

    b->SetPriority(20);
    Frames(1); // the switch is seen: the blend starts from where the camera is
    EXPECT_EQ(rig->LiveCamera(), b);
    EXPECT_TRUE(rig->IsBlending());
    EXPECT_THAT(CameraAt(), Near(glm::vec3(0, 0, -10)));
    Frames(10); // half of the second
    // Ten frames of 0.05 s are half of the one-second blend. The easing is symmetric, so both
    // position and field of view are exactly midway: x = 5 and (40 + 60) / 2 = 50.
    EXPECT_THAT(CameraAt(), Near(glm::vec3(5, 0, -10))) << "eased blend is halfway at half time";
    EXPECT_NEAR(camera->FieldOfView, 50.0f, 1e-3f);
    // Nine more frames bring the blend to 0.95 s. It must still be running and just short of its
    // goal, and one more frame finishes it.
    Frames(9);
    EXPECT_TRUE(rig->IsBlending());
    EXPECT_GT(glm::distance(CameraAt(), glm::vec3(10, 0, -10)), 1e-4f);
    Frames(1);
    EXPECT_FALSE(rig->IsBlending());
    EXPECT_THAT(CameraAt(), Near(glm::vec3(10, 0, -10)));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60.0f);

    // Disabling the live view hands the camera back to the next best.
    b->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), a);
}

TEST_F(VirtualCameraTest, BetweenEqualPrioritiesTheLatestEnabledOrRaisedWins) {
    VirtualCamera* a = AddView("A", {0, 0, -10}, 10);
    VirtualCamera* b = AddView("B", {1, 0, -10}, 10);
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), b) << "enabled last";
    // Switching the view off and on makes it the latest one enabled, so it wins the tie without a
    // change of priority.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), a);
    // The value is already 10, but calling SetPriority still counts as raising the view, so code
    // can bring a view forward among equals.
    b->SetPriority(10);
    Frames(1);
    EXPECT_EQ(rig->LiveCamera(), b);
}

// With no blend time the camera has to arrive in the same frame that sees the switch, lens
// included, and must not report a blend.
TEST_F(VirtualCameraTest, ABlendTimeOfZeroCuts) {
    AddView("A", {0, 0, -10}, 10);
    VirtualCamera* b = AddView("B", {10, 4, -10}, 0, 30.0f);
    Frames(1);
    rig->SetDefaultBlendTime(0.0f);
    b->SetPriority(20);
    Frames(1);
    EXPECT_FALSE(rig->IsBlending());
    EXPECT_THAT(CameraAt(), Near(glm::vec3(10, 4, -10)));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 30.0f);
}

// The offset is added in world axes and is not turned by the view's 10 degree pitch: (3, 1, 0) +
// (0, 2, -8) = (3, 3, -8). The view's own position of (100, 100, 100) plays no part while it
// follows.
TEST_F(VirtualCameraTest, AFollowingViewStandsAtItsTargetPlusTheOffsetWithItsOwnRotation) {
    auto* target = GameObject::Create("Target");
    target->GetTransform().SetPosition({3, 1, 0});
    VirtualCamera* view = AddView("View", {100, 100, 100}, 10);
    view->GetTransform().SetEulerAngles({10, 0, 0});
    view->SetFollow(target);
    view->FollowOffset = {0, 2, -8};
    Frames(1);
    EXPECT_THAT(CameraAt(), Near(glm::vec3(3, 3, -8)));
    EXPECT_NEAR(glm::dot(camera->GetTransform().Rotation(), view->GetTransform().Rotation()), 1.0f, 1e-5f);

    target->GetTransform().SetPosition({-2, 0, 1});
    // The live view stays the same, so its movement is followed at once and no blend starts.
    Frames(1);
    EXPECT_THAT(CameraAt(), Near(glm::vec3(-2, 2, -7)));

    // Following must not have overwritten the view's own transform, or it could not return to
    // (100, 100, 100).
    view->SetFollow(nullptr);
    Frames(1);
    EXPECT_THAT(CameraAt(), Near(glm::vec3(100, 100, 100))) << "without a target the view stands where it is";
}

TEST_F(VirtualCameraTest, NoiseMovesTheViewOnlyWhileBothGainsAreSet) {
    struct Case {
        float amplitude, frequency;
        bool moves;
    };
    rig->DefaultBlendTime = 0.0f; // each case's view replaces the last one at once
    for (auto [amplitude, frequency, moves] :
         {Case{0, 0, false}, {0, 10, false}, {2, 0, false}, {2, 10, true}}) {
        VirtualCamera* view = AddView("Shaky", {0, 0, -10}, 10);
        view->Noise.AmplitudeGain = amplitude;
        view->Noise.FrequencyGain = frequency;
        // The first frame only brings the camera to the new view. Movement is measured after it,
        // so the jump from the last case is not taken for noise.
        Frames(1);
        bool moved = false;
        glm::vec3 last = CameraAt();
        glm::quat lastRotation = camera->GetTransform().Rotation();
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            // Noise may shift the view or turn it, so either counts. The absolute value is needed
            // because a quaternion and its negative are the same rotation.
            moved = moved || glm::distance(CameraAt(), last) > 1e-4f ||
                    std::abs(glm::dot(camera->GetTransform().Rotation(), lastRotation)) < 1.0f - 1e-7f;
            last = CameraAt();
            lastRotation = camera->GetTransform().Rotation();
        }
        EXPECT_EQ(moved, moves) << "amplitude " << amplitude << ", frequency " << frequency;
        // Only zero amplitude promises the exact position. With amplitude but no frequency the
        // view must hold still, though it may stand a little off its place.
        if (amplitude == 0.0f) {
            EXPECT_THAT(CameraAt(), Near(glm::vec3(0, 0, -10)));
        }
        // The view is removed at once, so it cannot compete at equal priority with the view of the
        // next case.
        DestroyImmediate(&view->GetGameObject());
    }
}

// The only view is disabled before a frame runs, so the rig never takes it. The camera must stay
// where it was placed and not jump to the origin.
TEST_F(VirtualCameraTest, WithoutALiveViewTheCameraKeepsItsPose) {
    VirtualCamera* view = AddView("A", {0, 0, -10}, 10);
    view->SetEnabled(false);
    Frames(3);
    EXPECT_THAT(CameraAt(), Near(glm::vec3(0, 0, -50)));
    EXPECT_EQ(rig->LiveCamera(), nullptr);
}

// Lens and Noise are nested objects, and each member given must reach its field. Unknown members
// are refused rather than ignored, so a misspelt setting does not go unnoticed.
TEST_F(VirtualCameraTest, ViewsAreReadFromDataAndAStrayLensMemberIsAnError) {
    ObjectLoader loader(engine->Assets());
    Scene& scene = *engine->Scenes().CreateScene("Data");
    auto made = loader.LoadObject(nlohmann::json::parse(R"({ "name": "View", "components": [ {
        "type": "VirtualCamera", "Priority": 7, "FollowOffset": [0, 1, -2],
        "Lens": { "FieldOfView": 45, "OrthographicSize": 3 },
        "Noise": { "AmplitudeGain": 0.5, "FrequencyGain": 2, "Frequency": 3, "PositionAmplitude": [1, 2, 3] } } ] })"),
                                  "test.json", scene);
    ASSERT_TRUE(made) << made.Error();
    const VirtualCamera* view = made.Value()->GetComponent<VirtualCamera>();
    EXPECT_EQ(view->Priority, 7);
    EXPECT_THAT(view->FollowOffset, Near(glm::vec3(0, 1, -2)));
    EXPECT_FLOAT_EQ(view->Lens.FieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(view->Lens.OrthographicSize, 3.0f);
    EXPECT_FLOAT_EQ(view->Noise.AmplitudeGain, 0.5f);
    EXPECT_FLOAT_EQ(view->Noise.FrequencyGain, 2.0f);
    EXPECT_FLOAT_EQ(view->Noise.Frequency, 3.0f);
    EXPECT_THAT(view->Noise.PositionAmplitude, Near(glm::vec3(1, 2, 3)));

    auto broken = loader.LoadObject(
        nlohmann::json::parse(
            R"({ "name": "Bad", "components": [ { "type": "VirtualCamera", "Lens": { "Fov": 45 } } ] })"),
        "test.json", scene);
    ASSERT_FALSE(broken);
    // The message leads from the object through the component and the nested object to the wrong
    // member, which is enough to find it in a large file.
    EXPECT_NE(broken.Error().find("Bad: VirtualCamera.Lens: unknown member \"Fov\""), std::string::npos)
        << broken.Error();
}

} // namespace
