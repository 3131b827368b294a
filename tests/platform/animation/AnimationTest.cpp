/*
 * Steps state-machine animators, skeleton tracks and tweens through chosen amounts of time and
 * checks the pose, state and events that result. The fixture writes a clip and a controller as
 * JSON into the temporary data folder, then builds a door with a lid for the curves to turn. Tests
 * of states and tracks call Advance directly to pick the exact point reached in a clip, while the
 * time-scale and tween tests run engine frames. Clip events reach Bell through its reflected
 * operation name, and its list shows which events fired and how often.
 */
#include "platform/engine/EngineFixture.h"

#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/Tween.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

using namespace Platform;

namespace {

class Bell : public Component {
public:
    std::vector<std::string> Rings;
    void Ring(std::string how) { Rings.push_back(how); }
};
// Clip events find the operation by the text "Bell.Ring", so a changed name here must change in
// the JSON below too.
REFLECT_COMPONENT(Bell) {
    type.Operation("Ring", &Bell::Ring);
}

class AnimationTest : public Testing::EngineTest {
protected:
    // The base SetUp comes first because it creates the engine the objects live in, and the files
    // must exist before Awake loads the controller.
    void SetUp() override {
        EngineTest::SetUp();
        // The curve path names a child of the animated object. The event sits exactly on the
        // clip's last moment, which checks that the end of a clip still counts as played.
        data.Write("animation/clips/door/open.json", R"({ "length": 1, "curves": [
            { "path": "Lid", "property": "rotation.x", "keys": [[0, 0], [1, 90]] } ],
            "events": [ { "time": 1, "call": "Bell.Ring", "arg": "opened" } ] })");
        // "Spinning" holds its clip inline, while "Opening" refers to a clip file. Its transition
        // starts from "Any", so it stays eligible even while "Spinning" is already the current
        // state.
        data.Write("animation/Door.json", R"({
            "parameters": [ { "name": "Open", "type": "Trigger" }, { "name": "Broken", "type": "Bool" },
                            { "name": "Heat", "type": "Float" } ],
            "states": [ { "name": "Closed" }, { "name": "Opening", "clip": "door/open" },
                        { "name": "Spinning", "clip": { "length": 0.5, "loop": true,
                            "curves": [ { "property": "rotation.y", "keys": [[0, 0], [0.5, 180]] } ],
                            "events": [ { "time": 0.25, "call": "Bell.Ring", "arg": "tick" } ] } },
                        { "name": "Done" } ],
            "default": "Closed",
            "transitions": [
                { "from": "Closed", "to": "Opening", "conditions": [ { "parameter": "Open" } ] },
                { "from": "Opening", "to": "Done", "exitTime": 1 },
                { "from": "Any", "to": "Spinning", "conditions": [ { "parameter": "Heat", "mode": "Greater", "threshold": 0.5 } ] } ] })");
        door = GameObject::Create("Door");
        lid = GameObject::Create("Lid");
        lid->GetTransform().SetParent(&door->GetTransform());
        bell = door->AddComponent<Bell>();
        animator = door->AddComponent<Animator>();
        animator->Controller = "Door";
        // AddComponent has already run Awake on this active object, before the controller name was
        // set, so Awake is called again by hand to load it.
        animator->Awake();
    }
    GameObject* door = nullptr;
    GameObject* lid = nullptr;
    Bell* bell = nullptr;
    Animator* animator = nullptr;
};

} // namespace

TEST_F(AnimationTest, ATriggerStartsTheClipOnceAndExitTimeMovesOn) {
    ASSERT_TRUE(animator->HasController());
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    animator->SetTrigger("Open");
    // Half of the one-second clip puts the lid halfway between 0 and 90 degrees, at 45. The
    // trigger's transition and the clip's progress both happen within this one call.
    animator->Advance(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Opening");
    EXPECT_NEAR(lid->GetTransform().LocalEulerAngles().x, 45.0f, 0.01f);
    animator->Advance(0.5f);
    EXPECT_EQ(bell->Rings, (std::vector<std::string>{"opened"}));
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Done");
    // Back in "Closed", a trigger that was still set would open the door again on the next step.
    animator->Play("Closed");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Closed") << "the trigger was used up";
}

TEST_F(AnimationTest, LoopingClipsWrapAndFireEveryLapOfALongFrame) {
    animator->SetFloat("Heat", 1.0f);
    // A step of zero length takes the transition without using up clip time, so the next step
    // starts at the beginning of the lap.
    animator->Advance(0.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Spinning");
    // With a lap of 0.5 s, 1.1 s passes the event at 0.25 and 0.75 and ends 0.1 s into the third
    // lap. The angle is then 0.1 / 0.5 * 180 = 36 degrees.
    animator->Advance(1.1f); // two laps and a bit: two ticks
    EXPECT_EQ(bell->Rings, (std::vector<std::string>{"tick", "tick"}));
    // This clip's curve has no path, so it turns the door itself and leaves the lid's own rotation
    // alone.
    EXPECT_NEAR(lid->GetTransform().LocalEulerAngles().x, 0.0f, 0.01f);
    EXPECT_NEAR(door->GetTransform().LocalEulerAngles().y, 36.0f, 0.05f);
    // The lap moves on to 0.2 s, just short of the next tick at 0.25, so the count stays at two.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Spinning") << "a float condition does not restart its own state";
    EXPECT_EQ(bell->Rings.size(), 2u);
}

TEST_F(AnimationTest, UnknownParametersAndControllersAreLoggedNotFatal) {
    Testing::LogCapture log;
    animator->SetBool("Nope", true);
    animator->SetBool("Nope", true);
    EXPECT_EQ(log.Lines.size(), 1u) << "warned once";
    auto* lost = GameObject::Create("Lost")->AddComponent<Animator>();
    lost->Controller = "Missing";
    lost->Awake();
    EXPECT_FALSE(lost->HasController());
    // Without a controller, setting parameters and advancing do nothing, and the state name stays
    // empty.
    lost->SetTrigger("Open");
    lost->Advance(1.0f);
    EXPECT_EQ(lost->CurrentStateName(), "");
    // The transition leads to a state that is not declared, so the load has to fail and name that
    // state.
    data.Write("animation/Bad.json", R"({ "parameters": [], "states": [ { "name": "A" } ],
        "transitions": [ { "from": "A", "to": "B" } ] })");
    auto bad = AnimatorController::Load("Bad");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.Error().find("no state \"B\""), std::string::npos) << bad.Error();
}

TEST_F(AnimationTest, AnimatorsRunOnGameOrRealTime) {
    auto* real = GameObject::Create("Real")->AddComponent<Animator>();
    real->Controller = "Door";
    real->UnscaledTime = true;
    real->Awake();
    real->SetTrigger("Open");
    animator->SetTrigger("Open");
    // One frame at normal speed brings both clips to 0.1. The five frames at time scale zero add
    // 0.5 s to the unscaled animator only, giving 0.6. The clip lasts one second, so normalized
    // time equals seconds.
    engine->RunFrames(1, 0.1);
    Time::SetTimeScale(0.0f);
    engine->RunFrames(5, 0.1);
    EXPECT_NEAR(animator->NormalizedTime(), 0.1f, 1e-4f);
    EXPECT_NEAR(real->NormalizedTime(), 0.6f, 1e-4f);
}

TEST_F(AnimationTest, SkeletonTracksLoopQueueAndReportCompletion) {
    data.Write("skeletons/Mouth.json",
               R"({ "animations": { "idle": { "duration": 1 }, "smile": { "duration": 0.5 } } })");
    auto* mouth = GameObject::Create("Mouth")->AddComponent<SkeletonAnimation>();
    mouth->Skeleton = "Mouth";
    mouth->Awake();
    ASSERT_TRUE(mouth->IsReady());
    std::vector<std::string> done;
    mouth->OnComplete.AddListener([&](const std::string& name) { done.push_back(name); });
    EXPECT_FALSE(mouth->SetAnimation(0, "frown", true));
    EXPECT_TRUE(mouth->SetAnimation(0, "smile", false));
    EXPECT_TRUE(mouth->AddAnimation(0, "idle", true, 0.25f));
    // "smile" ends at 0.5 s, and the 0.25 s delay counts from there, so "idle" starts at 0.75 s:
    // not yet at 0.6, but running at 0.8.
    mouth->Advance(0.6f);
    EXPECT_EQ(mouth->CurrentAnimation(0), "smile") << "the queued one waits for the delay";
    mouth->Advance(0.2f);
    EXPECT_EQ(mouth->CurrentAnimation(0), "idle");
    // "idle" is 0.05 s in by now, so another 2.5 s brings it to 2.55 s and completes two laps,
    // each reported once.
    mouth->Advance(2.5f);
    EXPECT_EQ(done, (std::vector<std::string>{"smile", "idle", "idle"}));
    EXPECT_EQ(mouth->CurrentAnimation(1), "");
}

TEST_F(AnimationTest, TweensEndExactlyOnTargetAndElasticOvershoots) {
    GameObject* coin = GameObject::Create("Coin");
    float highest = 0.0f;
    door->AddComponent<Component>()->StartRoutine(
        Tween::MoveTo(coin, glm::vec3(0, 10, 0), {.Duration = 0.5f, .Shape = Ease::OutElastic}));
    // Forty frames are about 0.67 s, past the 0.5 s tween. The peak is sampled after every frame
    // because the overshoot is gone by the end, where the position must match exactly.
    for (int i = 0; i < 40; ++i) {
        engine->RunFrames(1, 1.0 / 60.0);
        highest = std::max(highest, coin->GetTransform().Position().y);
    }
    EXPECT_EQ(coin->GetTransform().Position(), glm::vec3(0, 10, 0));
    EXPECT_GT(highest, 10.0f);

    Ref<GameObject> gone = GameObject::Create("Gone");
    door->AddComponent<Component>()->StartRoutine(Tween::ScaleTo(gone, glm::vec3(2), {.Duration = 1.0f}));
    // Destruction waits for the end of a frame, so the tween sees its target vanish while running.
    // Ninety frames are 1.5 s, beyond the tween's full second.
    Destroy(gone.Get());
    engine->RunFrames(90, 1.0 / 60.0); // the tween outlives its target without touching it
    EXPECT_FALSE(gone);
}
