/*
 * Takes the camera rig through its life: start, view switches, the victory view, the long-level
 * flight, tracking the player and refitting the lens. Tests act on the rig directly or through
 * events, then step frames so that the rig controller picks the live view and moves the camera
 * they measure. The order of events is fixed: the rig listens for the fork only after
 * ServicesEvents::Init, so a fork announced earlier would be missed. A frame is 0.05 s, and frames
 * stepped between waits count towards the times.
 */
#include "CameraFixture.h"

#include "platform/engine/Templates.h"
#include "play/PlayerClickReceiver.h"
#include "player/PlayerController.h"

using namespace Platform;
using Testing::Near;

namespace {

using GameCamerasTest = Testing::CameraTest;

/// The one view that is enabled, or -1 when none or several are.
int LiveView(const GameCameras& rig) {
    // Here -1 means that no enabled view has been found yet. A second enabled view ends the search
    // with the same -1, so views 0 and 1 enabled together give -1 at i = 1, not 0 or 1.
    int live = -1;
    for (int i = 0; i < static_cast<int>(rig.Cameras.size()); ++i) {
        if (rig.Cameras[i]->Enabled()) {
            if (live != -1) {
                return -1;
            }
            live = i;
        }
    }
    return live;
}

TEST_F(GameCamerasTest, TheRigRegistersActivatesItsViewsAndSetsTheBlendTimeWhenItStarts) {
    BuildRig();
    // Written before the first frame, because the rig hands its blend time to the controller when
    // it starts; the 0.75 is expected there after Frames(1).
    rig->_blendTime = 0.75f;
    EXPECT_EQ(Services::Cameras(), rig) << "registered while it lives";
    EXPECT_FALSE(View(GameCamera::Victory)->GetGameObject().ActiveSelf());
    Frames(1);
    EXPECT_EQ(GameCameras::Instance, rig);
    EXPECT_FLOAT_EQ(rigController->DefaultBlendTime, 0.75f);
    for (GameCamera id : {GameCamera::SmallSausage, GameCamera::Victory, GameCamera::LongLevelTransition}) {
        EXPECT_TRUE(View(id)->GetGameObject().ActiveSelf()) << static_cast<int>(id);
    }
    EXPECT_EQ(rigController->LiveCamera(), View(GameCamera::Default));
    EXPECT_TRUE(Near(CameraAt(), VIEW_AT[0]));

    // Destroys at once rather than at the end of a frame, so both registrations must already be
    // cleared on the next two lines.
    DestroyImmediate(rigObject);
    EXPECT_EQ(Services::Cameras(), nullptr);
    EXPECT_EQ(GameCameras::Instance, nullptr);
}

TEST_F(GameCamerasTest, MakingAViewLiveRaisesItAloneAndTheCameraBlendsThereOverTheBlendTime) {
    BuildRig();
    Frames(1);
    rig->SetCameraActive(GameCamera::SmallSausage);
    EXPECT_EQ(LiveView(*rig), 1);
    for (int i = 0; i < 4; ++i) {
        // Index 1 is SmallSausage. The other views must be back at 0, or two views would compete
        // at the live priority.
        EXPECT_EQ(rig->Cameras[i]->Priority, i == 1 ? GameCameras::LIVE_PRIORITY : 0) << i;
    }
    Frames(1); // the rig sees the change: the blend of 1 s starts here
    EXPECT_TRUE(rigController->IsBlending());
    Seconds(0.5);
    // Half of the 1 s blend gives the midpoint for a linear curve and for any symmetric easing, so
    // this check does not tie the rig to one curve.
    EXPECT_TRUE(Near(CameraAt(), glm::mix(VIEW_AT[0], VIEW_AT[1], 0.5f)));
    Seconds(0.5);
    EXPECT_FALSE(rigController->IsBlending());
    EXPECT_TRUE(Near(CameraAt(), VIEW_AT[1]));
}

TEST_F(GameCamerasTest, TheVictoryViewIsSetOnTheForkAfterTheFirstInitAndTheWinCutsToIt) {
    BuildRig();
    Frames(1);
    EXPECT_EQ(game.ForkInitialized().Count(), 0) << "nothing to wait for before the level's init";
    ServicesEvents::Init();
    EXPECT_EQ(ServicesEvents::OnInit.Count(), 0) << "the init handler runs once";
    EXPECT_EQ(game.ForkInitialized().Count(), 1);

    Transform* fork = Fork({3, 0.2f, 0});
    // The handler removes itself while it runs, so a second fork event in the same level would no
    // longer reconfigure the view.
    game.ForkInitialized().Invoke(fork);
    EXPECT_EQ(game.ForkInitialized().Count(), 0) << "configured once per level";
    VirtualCamera* victory = View(GameCamera::Victory);
    EXPECT_EQ(victory->Follow.Get(), &fork->GetGameObject());
    EXPECT_FLOAT_EQ(victory->Lens.OrthographicSize, 6.0f);
    EXPECT_TRUE(Near(victory->FollowOffset, {0, 1.5f, -10}));
    EXPECT_FALSE(rig->IsCameraTransition()) << "not a long level";

    // A blend time of 0 makes the switch a cut. One frame later the camera is at the fork plus the
    // follow offset: (3 + 0, 0.2 + 1.5, 0 - 10) = (3, 1.7, -10).
    rig->VictoryCamera(0.0f);
    Frames(1);
    EXPECT_FALSE(rigController->IsBlending());
    EXPECT_TRUE(Near(CameraAt(), {3, 1.7f, -10})) << "cut, no blend";

    // The view keeps following after the cut, and without lag: -0.5 + 1.5 puts the camera at
    // height 1 within one frame.
    fork->SetPosition({0, -0.5f, 0}); // the fork takes its victory pose
    Frames(1);
    EXPECT_TRUE(Near(CameraAt(), {0, 1, -10}));
}

/// The long-level transition, with the view the player's size asked for at init.
class LongLevelTest : public Testing::CameraTest, public ::testing::WithParamInterface<GameCamera> {};

TEST_P(LongLevelTest, ShowsTheGoalThenFliesBackAndTouchesWaitForMostOfTheFlight) {
    // The waits run on real time: at double speed they must not shrink.
    const GameCamera sizeView = GetParam();
    BuildRig(true);
    auto* receiver = GameObject::Create("PlayArea")->AddComponent<PlayerClickReceiver>();
    int touches = 0;
    game.ScreenTouchStarted().Add([&touches] { ++touches; });
    Frames(1);
    // With waits on scaled time the 3 s hold would be over after 1.5 s, and the check at 2.85 s
    // would find the wrong view live.
    Time::SetTimeScale(2.0f);
    ServicesEvents::Init();
    // Comes before the fork event, so the flight has to return to whichever view was live and not
    // to a fixed one; the test parameter covers both cases.
    rig->SetCameraActive(sizeView); // the player's size picks its view at init
    Frames(1);

    const glm::vec3 goal(20, 0, 0);
    game.ForkInitialized().Invoke(Fork(goal));
    EXPECT_TRUE(rig->IsCameraTransition());
    Frames(1);
    EXPECT_TRUE(Near(CameraAt(), goal + LONG_LEVEL_OFFSET)) << "a cut to the goal";
    receiver->OnPlayerClick();
    EXPECT_EQ(touches, 0) << "dropped during the transition";

    Seconds(2.8); // 2.85 s since the start
    EXPECT_EQ(rigController->LiveCamera(), View(GameCamera::LongLevelTransition));
    Seconds(0.2); // 3.05 s: the fly-back began at 3 s
    EXPECT_EQ(rigController->LiveCamera(), View(sizeView)) << "back to the view of the player's size";
    EXPECT_TRUE(rigController->IsBlending());
    EXPECT_FLOAT_EQ(rigController->BlendDuration(), 1.5f);

    Seconds(1.05); // 1.1 s into the fly-back
    EXPECT_TRUE(rig->IsCameraTransition());
    receiver->OnPlayerClick();
    EXPECT_EQ(touches, 0);
    Seconds(0.25); // 1.35 s into it: past 0.8 x 1.5 s
    EXPECT_FALSE(rig->IsCameraTransition());
    // The flight used a blend time of its own, 1.5 s. The default has to be restored, or every
    // later view change would blend that slowly.
    EXPECT_FLOAT_EQ(rigController->DefaultBlendTime, rig->_blendTime);
    receiver->OnPlayerClick();
    EXPECT_EQ(touches, 1) << "touches work again";
}

// The name generator makes a failure show the view's name instead of a bare parameter index.
INSTANTIATE_TEST_SUITE_P(SizeViews, LongLevelTest,
                         ::testing::Values(GameCamera::Default, GameCamera::SmallSausage),
                         [](const ::testing::TestParamInfo<GameCamera>& info) {
                             return info.param == GameCamera::Default ? std::string("Default")
                                                                      : std::string("SmallSausage");
                         });

TEST_F(GameCamerasTest, ARestartOfALongLevelSkipsTheTransition) {
    BuildRig(true);
    auto* receiver = GameObject::Create("PlayArea")->AddComponent<PlayerClickReceiver>();
    int touches = 0;
    game.ScreenTouchStarted().Add([&touches] { ++touches; });
    Frames(1);
    // Must be set before the fork event, which decides on the spot whether a transition starts:
    // the check right after it runs without a frame in between.
    scene.Restart = true;
    ServicesEvents::Init();
    game.ForkInitialized().Invoke(Fork({20, 0, 0}));
    EXPECT_FALSE(rig->IsCameraTransition());
    receiver->OnPlayerClick();
    EXPECT_EQ(touches, 1) << "touches work at once";
    Frames(1);
    EXPECT_EQ(rigController->LiveCamera(), View(GameCamera::Default));
    EXPECT_EQ(View(GameCamera::Victory)->Follow.Get()->Name(), "Fork") << "the victory view is still set";
}

TEST_F(GameCamerasTest, ThePlayerSetsTheTrackedPartAndPicksTheViewForItsSize) {
    BuildRig();
    Frames(1);
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation.
    auto made = Templates::Instantiate("player/Default", {1, 2, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made) << made.Error();
    auto* player = made.Value()->GetComponent<PlayerController>();
    player->Init();
    GameObject* centre = &player->GetBodyCenter()->GetGameObject();
    EXPECT_EQ(rig->_target.Get(), centre);
    EXPECT_EQ(LiveView(*rig), 0);

    player->ApplySize(SizeType::Reduce, false, false);
    EXPECT_EQ(LiveView(*rig), 1);
    // The size goes back to Default, but the last argument marks a victory reset, so view 1 stays
    // live. The same call with false, below, does pick view 0.
    player->ApplySize(SizeType::Default, true, true);
    EXPECT_EQ(LiveView(*rig), 1) << "the victory reset keeps the view";
    player->ApplySize(SizeType::Default, true, false);
    EXPECT_EQ(LiveView(*rig), 0);

    // Each physics step puts the followed point on the tracked part.
    auto* tracked = GameObject::Create("Tracked");
    tracked->GetTransform().SetPosition({4, 5, 0});
    // Replaces the body centre that the player's Init registered; from here on the rig tracks this
    // plain object.
    rig->InitPlayer(&tracked->GetTransform());
    Frames(1);
    EXPECT_TRUE(Near(rig->_targetGroupTarget->GetTransform().Position(), {4, 5, 0}));
    tracked->GetTransform().SetPosition({-1, 0, 0});
    Frames(1);
    EXPECT_TRUE(Near(rig->_targetGroupTarget->GetTransform().Position(), {-1, 0, 0}));
}

TEST_F(GameCamerasTest, TheViewsKeepTheWholePlayAreaAtEveryAspectAndRefitOnAResize) {
    struct Case {
        int width, height;
    };
    // What the authored 50° shows on the reference portrait screen: half-height and half-width per metre.
    const float halfHeight = std::tan(glm::radians(25.0f));
    const float halfWidth = halfHeight * 9.0f / 16.0f;
    BuildRig();
    Frames(1);
    for (auto [width, height] : {Case{540, 960},
                                 {1080, 2400},
                                 {1080, 2520},
                                 {1536, 2048},
                                 {2048, 1536},
                                 {1280, 720},
                                 {2520, 1080}}) {
        // All sizes run on the same rig, so the lens widened for 1080x2520 must come back to 50°
        // at 1536x2048. A fit that started from the previous fit instead of the authored lens
        // would stay too wide.
        Screen::SetSize(width, height);
        Frames(1);
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        for (int i = 0; i < GameCameras::VIEW_COUNT; ++i) {
            const float seenHalfHeight = std::tan(glm::radians(rig->Cameras[i]->Lens.FieldOfView) * 0.5f);
            EXPECT_GE(seenHalfHeight, halfHeight - 1e-5f) << width << "x" << height << " view " << i;
            EXPECT_GE(seenHalfHeight * aspect, halfWidth - 1e-5f) << width << "x" << height << " view " << i;
            // Nothing is shrunk more than it must be: one of the two limits is met exactly.
            EXPECT_NEAR(std::min(seenHalfHeight - halfHeight, seenHalfHeight * aspect - halfWidth), 0.0f,
                        1e-5f)
                << width << "x" << height << " view " << i;
        }
    }
    Screen::SetSize(540, 960);
    Frames(1);
    EXPECT_FLOAT_EQ(rig->Cameras[0]->Lens.FieldOfView, 50.0f)
        << "the reference screen keeps the authored lens";
}

} // namespace
