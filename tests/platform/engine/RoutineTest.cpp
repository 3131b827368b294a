/*
 * Drives coroutines and named delayed calls frame by frame and checks exactly when they resume and
 * when they stop. A routine is started on a component, runs up to its first wait inside the start
 * call, and is then resumed by the engine's frames. Tests advance the clock by hand with
 * RunFrames, so a wait can be checked one frame before it is due and again on the due frame. The
 * helper routines report through references, pointers or the shared `steps` list, which must
 * outlive them and, for `steps`, be cleared before use.
 */
#include "EngineFixture.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

using namespace Platform;

namespace {

class RoutineTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base one must be called by hand,
        // before the engine is used.
        EngineTest::SetUp();
        owner = GameObject::Create("Owner")->AddComponent<Component>();
    }
    Component* owner = nullptr;
};

/// Frame number at which each step of a routine ran.
std::vector<std::int64_t> steps;

// Takes a function that makes the wait, not the wait itself, so that the wait is created inside
// the routine after the first frame number is recorded.
Routine RecordAfter(WaitAwaiter (*wait)()) {
    steps.push_back(Time::FrameCount());
    co_await wait();
    steps.push_back(Time::FrameCount());
}

// Writes through the pointer only after resuming; callers preset it to -1 and read a negative
// value as still waiting.
Routine WaitGame(double seconds, double* resumedAt) {
    co_await WaitForSeconds(seconds);
    *resumedAt = Time::GameTime();
}

Routine WaitReal(double seconds, double* resumedAt) {
    co_await WaitForSecondsRealtime(seconds);
    *resumedAt = Time::RealtimeSinceStartup();
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await NextFrame();
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    co_await Inner(log);
    log.push_back("outer end");
}

// Has no end of its own, so only the engine can stop it. The first tick happens in the start call,
// which makes the count one more than the frames run.
Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

class Counter : public Component {
public:
    int Calls = 0;
    void Tick() { ++Calls; }
};
// Registers the method under a text name, which is how Invoke finds it.
REFLECT_COMPONENT(Counter) {
    type.Operation("Tick", &Counter::Tick);
}

} // namespace

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWait) {
    steps.clear();
    owner->StartRoutine(RecordAfter(&NextFrame));
    EXPECT_EQ(steps, (std::vector<std::int64_t>{0}));
    engine->RunFrames(1);
    EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 1}));
}

TEST_F(RoutineTest, FrameAndFixedStepWaits) {
    struct Case {
        WaitAwaiter (*wait)();
        std::int64_t resumedOnFrame;
    };
    // The last case takes two fixed steps per frame, so four steps end on frame 2. Lambdas without
    // captures convert to the plain function pointer that Case holds.
    for (Case c : {Case{&NextFrame, 1}, Case{&WaitForFixedUpdate, 1}, Case{&WaitForEndOfFrame, 1},
                   Case{[] { return WaitForFrames(3); }, 3}, Case{[] { return WaitForFixedSteps(4); }, 2}}) {
        steps.clear();
        // Frames keep counting from one case to the next, so results are measured from each start.
        const auto start = Time::FrameCount();
        owner->StartRoutine(RecordAfter(c.wait));
        engine->RunFrames(5, 0.04); // two fixed steps of 0.02 s per frame
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[1] - start, c.resumedOnFrame);
    }
}

TEST_F(RoutineTest, GameSecondsStretchWithTheTimeScaleChangedMidWait) {
    double resumedAt = -1;
    owner->StartRoutine(WaitGame(1.0, &resumedAt));
    engine->RunFrames(30, 1.0 / 60.0); // 0.5 s of game time
    Time::SetTimeScale(0.5f);
    engine->RunFrames(59, 1.0 / 60.0); // 0.49 s more
    EXPECT_LT(resumedAt, 0) << "still waiting";
    // At half speed 59 frames add about 0.492 s to the first 0.5 s, just short of 1; the 60th
    // reaches it. Real time is then 90 frames, or 1.5 s.
    engine->RunFrames(1, 1.0 / 60.0);
    EXPECT_NEAR(resumedAt, 1.0, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.5, 1e-6);
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    double resumedAt = -1;
    Time::SetTimeScale(0.25f);
    owner->StartRoutine(WaitReal(0.25, &resumedAt));
    // A quarter of a second is 15 frames of 1/60 s, so 14 must not be enough. Game time would have
    // reached only 0.0625 s by then.
    engine->RunFrames(14, 1.0 / 60.0);
    EXPECT_LT(resumedAt, 0);
    engine->RunFrames(1, 1.0 / 60.0);
    EXPECT_NEAR(resumedAt, 0.25, 1e-6);
    // With the scale at zero game time stands still, yet six frames still make 0.1 s of real time.
    Time::SetTimeScale(0.0f);
    resumedAt = -1;
    owner->StartRoutine(WaitReal(0.1, &resumedAt));
    engine->RunFrames(6, 1.0 / 60.0);
    EXPECT_GT(resumedAt, 0) << "a stopped game clock does not hold real-time waits";
}

TEST_F(RoutineTest, PredicatesAndOtherRoutinesCanBeAwaited) {
    bool open = false;
    std::vector<std::string> log;
    // The references are passed as parameters, not captured: the lambda object dies at the end of
    // this statement, while the coroutine keeps its parameters and runs on.
    RoutineHandle inner = owner->StartRoutine([](bool& flag, std::vector<std::string>& out) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        out.push_back("opened");
    }(open, log));
    // Awaits a routine that is already running on its own, through its handle, unlike the nested
    // case below, which awaits a Routine directly.
    owner->StartRoutine([](RoutineHandle other, std::vector<std::string>& out) -> Routine {
        co_await other;
        out.push_back("after");
    }(inner, log));
    engine->RunFrames(3);
    EXPECT_TRUE(log.empty());
    open = true;
    // Allows two frames, so the waiting routine may notice the end of the other one a frame later.
    engine->RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "after"}));
}

TEST_F(RoutineTest, NestedRoutinesRunAsStepsOfTheOuterOne) {
    std::vector<std::string> log;
    owner->StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    // The inner routine's end and the outer one's next line fall in the same frame; returning from
    // a nested routine costs no extra frame.
    engine->RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    struct Case {
        const char* how;
        void (*end)(Component&);
    };
    for (Case c : {Case{"destroy", [](Component& o) { Destroy(&o.GetGameObject()); }},
                   Case{"deactivate", [](Component& o) { o.GetGameObject().SetActive(false); }},
                   Case{"stop all", [](Component& o) { o.StopAllRoutines(); }}}) {
        auto* own = GameObject::Create(c.how)->AddComponent<Component>();
        int ticks = 0;
        own->StartRoutine(Forever(ticks));
        engine->RunFrames(2);
        c.end(*own);
        engine->RunFrames(1);
        // Start plus two frames gives 3 ticks. The count is taken one frame after the ending,
        // which allows one last tick, hence at most 4; from there it must not move.
        const int after = ticks;
        engine->RunFrames(3);
        EXPECT_EQ(ticks, after) << c.how;
        EXPECT_LE(after, 4) << c.how;
    }
    // Ended routines must also leave the engine's list, not merely stop ticking.
    EXPECT_EQ(engine->Routines().RoutineCount(), 0);
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
    int first = 0;
    int second = 0;
    RoutineHandle a = owner->StartRoutine(Forever(first));
    owner->StartRoutine(Forever(second));
    owner->StopRoutine(a);
    engine->RunFrames(3);
    // Only the tick from the start call remains, while the other routine has that one plus three
    // frames.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 4);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    int ticks = 0;
    owner->StartRoutine(Forever(ticks));
    owner->SetEnabled(false);
    engine->RunFrames(2);
    // One tick at the start and two frames: disabling a component, unlike deactivating its object,
    // does not end its routines.
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, InvokeCallsByNameAfterGameTimeAndDiesWithItsOwner) {
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    counter->Invoke("Tick", 0.5f);
    EXPECT_TRUE(counter->IsInvoking("Tick"));
    // 0.5 s is 30 frames, so the call is not yet due after 29.
    engine->RunFrames(29, 1.0 / 60.0);
    EXPECT_EQ(counter->Calls, 0);
    engine->RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(counter->Calls, 1);
    EXPECT_FALSE(counter->IsInvoking("Tick"));

    counter->InvokeRepeating("Tick", 0.0f, 0.25f);
    // The 0.5 s call falls on the 30th frame only if due times are counted from the
    // InvokeRepeating call; counted from the frame of the first tick, it would come a frame later
    // and the total would be 3.
    engine->RunFrames(30, 1.0 / 60.0);
    EXPECT_EQ(counter->Calls, 4); // the first frame after the call, then 0.25 and 0.5 s later
    counter->CancelInvoke("Tick");
    // Another half second would have brought two more calls had the repetition survived.
    engine->RunFrames(30, 1.0 / 60.0);
    EXPECT_EQ(counter->Calls, 4);

    counter->Invoke("Tick", 0.1f);
    Destroy(&counter->GetGameObject());
    engine->RunFrames(30, 1.0 / 60.0); // the owner is gone; the call must not reach it
}

TEST_F(RoutineTest, InvokeOfAnUnknownOperationIsLoggedAndIgnored) {
    Testing::LogCapture log;
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    counter->Invoke("Explode", 0.1f);
    // No frame has run yet, so the unknown name is reported by Invoke itself and not when the
    // delay ends.
    ASSERT_EQ(log.Errors.size(), 1u);
    EXPECT_NE(log.Errors[0].find("Explode"), std::string::npos);
    EXPECT_FALSE(counter->IsInvoking("Explode"));
}
