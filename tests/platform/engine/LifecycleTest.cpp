/*
 * Pins down when components wake, start, update and die, and in what order a frame does its work.
 * Probe, from the fixture, appends each callback to one shared list; TakeCalls returns that list
 * and empties it, so every check covers only what happened since the last one. Frame lengths are
 * chosen to decide how many fixed steps run: 0.02 s gives one at the default step, and 0.001 s is
 * used where none should appear. Other tests cover references, lookups and delayed destruction.
 */
#include "EngineFixture.h"

#include "platform/engine/Time.h"

using namespace Platform;
using Testing::Probe;
using Strings = std::vector<std::string>;

namespace {

class LifecycleTest : public Testing::EngineTest {};

// Disables itself the first time it is enabled.
class SelfDisabling : public Component {
public:
    int Enables = 0;
    void OnEnable() override {
        ++Enables;
        // Switches the component off while it is still being switched on, before the engine has
        // finished enabling it.
        SetEnabled(false);
    }
};

} // namespace

TEST_F(LifecycleTest, CallbacksRunInOrderAcrossTheFirstFrame) {
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Probe>();
    // Waking and enabling happen inside AddComponent, while Start waits for the first frame and
    // runs ahead of even the fixed step.
    EXPECT_EQ(TakeCalls(), (Strings{"Awake:A", "OnEnable:A"}));

    engine->RunFrames(1, 0.02);
    EXPECT_EQ(TakeCalls(), (Strings{"Start:A", "FixedUpdate:A", "Update:A", "LateUpdate:A"}));

    Destroy(object);
    EXPECT_TRUE(TakeCalls().empty()) << "destruction waits for the end of the frame";
    // The object still gets its full set of updates in the frame that ends with its destruction.
    engine->RunFrames(1, 0.02);
    EXPECT_EQ(TakeCalls(),
              (Strings{"FixedUpdate:A", "Update:A", "LateUpdate:A", "OnDisable:A", "OnDestroy:A"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&parent->GetTransform());
    // The parent is inactive before the probe is added, so even Awake is held back until
    // activation.
    parent->SetActive(false);
    child->AddComponent<Probe>();
    engine->RunFrames(2);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // A child's own flag is untouched by its parent; only the state in the hierarchy changes.
    EXPECT_TRUE(child->ActiveSelf());

    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Strings{"Awake:Child", "OnEnable:Child"}));
    parent->SetActive(false);
    EXPECT_EQ(TakeCalls(), (Strings{"OnDisable:Child"}));
    parent->SetActive(true);
    EXPECT_EQ(TakeCalls(), (Strings{"OnEnable:Child"})) << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentAwakesButWaitsForEnableAndStart) {
    GameObject* object = GameObject::Create("A");
    auto* probe = object->AddComponent<Probe>();
    probe->SetEnabled(false);
    // Drops the calls made by adding and disabling the probe, so the next check sees only what the
    // frame does.
    TakeCalls();
    engine->RunFrames(1);
    EXPECT_TRUE(TakeCalls().empty());

    probe->SetEnabled(true);
    // Start was postponed along with enabling and comes in the first frame the component is
    // enabled. The frame is too short for a fixed step, so no FixedUpdate is listed.
    engine->RunFrames(1, 0.001);
    EXPECT_EQ(TakeCalls(), (Strings{"OnEnable:A", "Start:A", "Update:A", "LateUpdate:A"}));
    EXPECT_TRUE(probe->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DisablingInsideOnEnableLeavesItOutOfUpdates) {
    GameObject* object = GameObject::Create("A");
    auto* odd = object->AddComponent<SelfDisabling>();
    // Three frames give the engine the chance to enable it again by mistake, which would raise the
    // count above one.
    engine->RunFrames(3);
    EXPECT_EQ(odd->Enables, 1);
    EXPECT_FALSE(odd->IsActiveAndEnabled());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAndTheWritableStep) {
    GameObject::Create("A")->AddComponent<Probe>();
    TakeCalls();
    // Taking the calls empties the list, so each count covers only the batch of frames just run.
    auto fixedCalls = [&] {
        auto calls = TakeCalls();
        return std::count(calls.begin(), calls.end(), "FixedUpdate:A");
    };
    engine->RunFrames(10, 0.02);
    EXPECT_EQ(fixedCalls(), 10);

    Time::SetTimeScale(1.8f);
    // Game time is 10 * 0.02 * 1.8 = 0.36 s, which holds 18 steps of 0.02 s. With the step halved
    // to 0.01 s, the last batch's 0.2 s holds 20.
    engine->RunFrames(10, 0.02);
    EXPECT_EQ(fixedCalls(), 18);

    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.01f);
    engine->RunFrames(10, 0.02);
    EXPECT_EQ(fixedCalls(), 20);
    EXPECT_NEAR(Time::GameTime(), 0.2 + 0.36 + 0.2, 1e-6);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* object = GameObject::Create("A");
    auto* probe = object->AddComponent<Probe>();
    Ref<Probe> handle = probe;
    engine->RunFrames(1);
    TakeCalls();
    Destroy(probe);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    engine->RunFrames(1, 0.001);
    EXPECT_FALSE(handle);
    // The object itself survives and only loses the component.
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(TakeCalls(), (Strings{"Update:A", "LateUpdate:A", "OnDisable:A", "OnDestroy:A"}));
}

TEST_F(LifecycleTest, RefsReadNullAfterDestructionOfTheObjectOrAnAncestor) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->GetTransform().SetParent(&parent->GetTransform());
    Ref<GameObject> childRef = child;
    Ref<Probe> probeRef = child->AddComponent<Probe>();
    Destroy(parent);
    // Destroying the parent marks the child at once, although both references stay filled until
    // the frame ends.
    EXPECT_TRUE(child->IsDestroying());
    engine->RunFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionUsesGameTime) {
    Ref<GameObject> object = GameObject::Create("A");
    Destroy(object.Get(), 1.0f);
    Time::SetTimeScale(0.5f);
    // At half speed, 119 frames make 119 / 60 * 0.5 = 0.992 s of game time, and the 120th brings
    // it to exactly the 1 s delay.
    engine->RunFrames(119, 1.0 / 60.0);
    EXPECT_TRUE(object) << "only 0.99 s of game time passed";
    engine->RunFrames(1, 1.0 / 60.0);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, ComponentLookupCoversParentsChildrenAndInactiveOnes) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle");
    GameObject* leaf = GameObject::Create("Leaf");
    middle->GetTransform().SetParent(&root->GetTransform());
    leaf->GetTransform().SetParent(&middle->GetTransform());
    auto* rootProbe = root->AddComponent<Probe>();
    auto* leafProbe = leaf->AddComponent<Probe>();
    // Makes the leaf inactive in the hierarchy as well, though its own flag stays set.
    middle->SetActive(false);

    // The search starts at the object itself: the inactive leaf is passed over here, but found
    // first when inactive objects are included.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), rootProbe) << "inactive objects are skipped";
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(true), leafProbe);
    EXPECT_EQ(middle->GetComponentInParent<Probe>(true), rootProbe);
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    // A parent's components come before those of its children.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{rootProbe, leafProbe}));
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), rootProbe);
}

TEST_F(LifecycleTest, FindByNameTagAndTypeSeesOnlyActiveObjects) {
    GameObject* fork = GameObject::Create("Fork");
    fork->SetTag("Fork");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("Fork");
    hidden->SetActive(false);
    GameObject* prong = GameObject::Create("Prong");
    prong->GetTransform().SetParent(&fork->GetTransform());
    prong->AddComponent<Probe>();

    EXPECT_EQ(GameObject::Find("Fork"), fork);
    // A slash steps from a parent to its child by name, the same form that Path returns.
    EXPECT_EQ(GameObject::Find("Fork/Prong"), prong);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Fork"), (std::vector<GameObject*>{fork}));
    EXPECT_EQ(engine->Scenes().FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(prong->Path(), "Fork/Prong");
}

namespace {

// Writes down where in the frame the engine's systems are called.
class RecordingSystem : public EngineSystem {
public:
    void OnBeginFrame() override { Testing::Calls().push_back("input"); }
    // Runs after the components' own FixedUpdate and before routines waiting for the fixed step,
    // as the full frame test below shows.
    void OnFixedStep(float) override { Testing::Calls().push_back("physics"); }
    void OnRender() override { Testing::Calls().push_back("render"); }
    void OnEndFrame() override { Testing::Calls().push_back("end"); }
};

// Takes the wait as a function because each lap needs a fresh awaiter. The loop never ends by
// itself, so it lives until its component is destroyed. The mark is kept as a bare pointer and
// must outlive the routine, as a string literal does.
Routine MarkEach(WaitAwaiter (*wait)(), const char* mark) {
    for (;;) {
        co_await wait();
        Testing::Calls().push_back(mark);
    }
}

} // namespace

TEST_F(LifecycleTest, AFrameRunsInputFixedStepsUpdatesRoutinesRenderThenDestruction) {
    engine->AddSystem<RecordingSystem>();
    GameObject* object = GameObject::Create("A");
    auto* probe = object->AddComponent<Probe>();
    // The routines start in the reverse of the order they should run in, so the result cannot come
    // from the starting order.
    probe->StartRoutine(MarkEach(&WaitForEndOfFrame, "end-of-frame routine"));
    probe->StartRoutine(MarkEach(&NextFrame, "routine"));
    probe->StartRoutine(MarkEach(&WaitForFixedUpdate, "fixed routine"));
    engine->RunFrames(1, 0.02);
    // The first two frames are thrown away, which keeps Start and the first lap of each routine
    // out of the list.
    TakeCalls();
    engine->RunFrames(1, 0.02);
    TakeCalls();
    // A delay of zero still waits for the end of the frame: the object is destroyed after the last
    // routines and before the systems' end callback.
    Destroy(object, 0.0f);
    engine->RunFrames(1, 0.02);
    EXPECT_EQ(TakeCalls(), (Strings{"input", "FixedUpdate:A", "physics", "fixed routine", "Update:A",
                                    "routine", "LateUpdate:A", "render", "end-of-frame routine",
                                    "OnDisable:A", "OnDestroy:A", "end"}));
}
