/*
 * Loads and unloads small scenes written into the fixture's data folder and checks order,
 * activity, failures and timing. The build list gives each scene its index by position: Boot 0,
 * Level 1, Broken 2. An immediate load is usable on return, while an asynchronous one hands back
 * an operation that the next frame completes. Probe components record their life-cycle calls in a
 * shared list, which tests drain with TakeCalls, so old entries must be drained before counting.
 * The later tests check that physics steps and waits do not depend on what ran before a load.
 */
#include "EngineFixture.h"

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cstdint>
#include <utility>

using namespace Platform;
using Strings = std::vector<std::string>;

namespace {

// Exists to be registered under the type name that Level.json uses; an unregistered name makes the
// load fail, as "Ghost" does in Broken.json.
class SceneProbe : public Testing::Probe {};
REFLECT_COMPONENT(SceneProbe) {}

/// From its first physics step, waits one second of game time and counts the frames that took.
class StepTimer : public Component {
public:
    // Static, so the result can be read after the scene and its component are gone; -1 means that
    // no wait has finished.
    static inline int FramesWaited = -1;
    void FixedUpdate() override {
        // The exchange returns the old flag while setting it, so only the first step starts the
        // routine. Starting it here, not in Start, makes the wait begin from the clock as read
        // inside a physics step.
        if (!std::exchange(_started, true)) {
            StartRoutine(Wait());
        }
    }

private:
    Routine Wait() {
        const std::int64_t from = Time::FrameCount();
        co_await WaitForSeconds(1.0);
        FramesWaited = static_cast<int>(Time::FrameCount() - from);
    }
    bool _started = false;
};
REFLECT_COMPONENT(StepTimer) {}

class SceneTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data.Write("scenes/index.json", R"({ "scenes": [
            { "name": "Boot", "file": "scenes/Boot.json" },
            { "name": "Level", "file": "scenes/Level.json" },
            { "name": "Broken", "file": "scenes/Broken.json" } ] })");
        data.Write("scenes/Boot.json", R"({ "objects": [ { "name": "Boot" } ] })");
        data.Write("scenes/Level.json", R"({ "objects": [
            { "name": "Table", "components": [ { "type": "SceneProbe" } ] } ] })");
        // Valid JSON whose component type is not registered, so it fails while the scene is built
        // and not while the text is parsed.
        data.Write("scenes/Broken.json",
                   R"({ "objects": [ { "name": "X", "components": [ { "type": "Ghost" } ] } ] })");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its build list.
        ASSERT_TRUE(engine->Scenes().LoadBuildList("scenes/index.json"));
    }
    SceneManager& scenes() { return engine->Scenes(); }
};

Routine LoadAndUnload(SceneManager& scenes, Strings& log) {
    auto load = scenes.LoadSceneAsync(1);
    co_await load;
    log.push_back("loaded " + std::to_string(scenes.SceneCount()));
    // The operation stays in a local variable across the wait, because the scene to unload is
    // taken from it afterwards.
    auto unload = scenes.UnloadSceneAsync(load->GetScene());
    co_await unload;
    log.push_back("unloaded " + std::to_string(scenes.SceneCount()));
}

} // namespace

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameWithEveryObjectStarted) {
    ASSERT_TRUE(scenes().LoadScene(0));
    EXPECT_EQ(scenes().GetActiveScene()->Name(), "Boot");
    auto operation = scenes().LoadSceneAsync(1);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(scenes().SceneCount(), 1);

    // A single frame must finish the load, including Start on its objects.
    engine->RunFrames(1);
    ASSERT_TRUE(operation->IsDone());
    ASSERT_NE(operation->GetScene(), nullptr);
    EXPECT_EQ(operation->GetScene()->BuildIndex(), 1);
    EXPECT_EQ(scenes().SceneCount(), 2);
    EXPECT_EQ(scenes().GetActiveScene()->Name(), "Boot") << "an additive load keeps the active scene";
    const Strings calls = TakeCalls();
    ASSERT_GE(calls.size(), 3u);
    // Compares only the first three calls, since the same frame may go on to record updates; the
    // size check above keeps the indexing valid.
    EXPECT_EQ((Strings{calls[0], calls[1], calls[2]}),
              (Strings{"Awake:Table", "OnEnable:Table", "Start:Table"}));
}

TEST_F(SceneTest, RoutinesCanAwaitLoadsAndUnloads) {
    ASSERT_TRUE(scenes().LoadScene(0));
    Strings log;
    // The routine lives on an object of Boot, so unloading Level does not end it.
    GameObject::Find("Boot")->AddComponent<Component>()->StartRoutine(LoadAndUnload(scenes(), log));
    // The load finishes and the routine resumes within this frame, where it asks for the unload;
    // that one completes in the next frame.
    engine->RunFrames(1);
    EXPECT_EQ(log, (Strings{"loaded 2"}));
    engine->RunFrames(1);
    EXPECT_EQ(log, (Strings{"loaded 2", "unloaded 1"}));
    EXPECT_EQ(GameObject::Find("Table"), nullptr);
    EXPECT_NE(std::find(Testing::Calls().begin(), Testing::Calls().end(), "OnDestroy:Table"),
              Testing::Calls().end());
}

TEST_F(SceneTest, UnloadingTheActiveSceneMovesActivityToAnother) {
    ASSERT_TRUE(scenes().LoadScene(0));
    ASSERT_TRUE(scenes().LoadScene(1));
    EXPECT_TRUE(scenes().SetActiveScene(scenes().GetSceneByName("Level")));
    GameObject* made = GameObject::Create("Made");
    EXPECT_EQ(made->GetScene()->Name(), "Level") << "new objects go to the active scene";
    // Level is the active scene here, so its removal has to hand activity to Boot, the one scene
    // still loaded.
    auto unload = scenes().UnloadSceneAsync(1);
    engine->RunFrames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(scenes().GetActiveScene()->Name(), "Boot");
    EXPECT_EQ(scenes().GetSceneByBuildIndex(1), nullptr);
}

TEST_F(SceneTest, FailuresAreReportedAndLoadNothing) {
    Testing::LogCapture log;
    // Index 7 lies outside the three entries, so the operation comes back already done and failed,
    // without a frame.
    auto outside = scenes().LoadSceneAsync(7);
    EXPECT_TRUE(outside->IsDone());
    EXPECT_TRUE(outside->Failed());
    auto broken = scenes().LoadSceneAsync(2);
    engine->RunFrames(1);
    EXPECT_TRUE(broken->Failed());
    EXPECT_EQ(broken->GetScene(), nullptr);
    // The message leads from the file through the object to the component type, which lets an
    // author find the faulty entry.
    EXPECT_NE(broken->Error().find("scenes/Broken.json: X: Ghost: unknown component type"), std::string::npos)
        << broken->Error();
    // Neither failure may leave a half-built scene, and each logs exactly one error.
    EXPECT_EQ(scenes().SceneCount(), 0);
    EXPECT_EQ(log.Errors.size(), 2u);
}

TEST_F(SceneTest, LoadedListenersHearEachScene) {
    Strings heard;
    scenes().AddLoadedListener([&](Scene& scene) { heard.push_back(scene.Name()); });
    ASSERT_TRUE(scenes().LoadScene(0));
    // One scene is loaded at once and the other over a frame; listeners must hear both.
    scenes().LoadSceneAsync(1);
    engine->RunFrames(1);
    EXPECT_EQ(heard, (Strings{"Boot", "Level"}));
    EXPECT_EQ(scenes().SceneCountInBuildSettings(), 3);
}

TEST_F(SceneTest, ALoadedSceneStepsTheSameHoweverManyFramesRanBefore) {
    // 1/60 s frames against 0.02 s steps: before the fix the phase of the steps depended on the
    // frames run since the launch.
    std::vector<Strings> stepsPerFrame;
    // Different frame counts leave different fractions of a physics step pending when the load
    // begins.
    for (int framesBefore : {0, 1, 2, 5}) {
        engine->RunFrames(framesBefore);
        scenes().LoadSceneAsync(1);
        // Discards calls recorded earlier, so that only steps of the new scene are counted.
        TakeCalls();
        Strings steps;
        for (int frame = 0; frame < 6; ++frame) {
            engine->RunFrames(1);
            const Strings calls = TakeCalls();
            steps.push_back(std::to_string(std::count(calls.begin(), calls.end(), "FixedUpdate:Table")));
        }
        stepsPerFrame.push_back(steps);
        scenes().UnloadSceneAsync(scenes().GetSceneByBuildIndex(1));
        // Lets the unload finish, or the next pass would count the steps of two tables.
        engine->RunFrames(1);
    }
    // Counting from zero, the first frame gives 0.0167 s, less than a step. The second reaches
    // 0.0333 s and runs one, leaving 0.0133 s, and the remainder then lasts for one step in each
    // later frame: five steps in 0.1 s.
    EXPECT_EQ(stepsPerFrame[0], (Strings{"0", "1", "1", "1", "1", "1"}));
    for (const Strings& steps : stepsPerFrame) {
        EXPECT_EQ(steps, stepsPerFrame[0]);
    }
}

TEST_F(SceneTest, AWaitBegunInAPhysicsStepLastsAsLongAfterManyLoads) {
    data.Write("scenes/Timer.json",
               R"({ "objects": [ { "name": "Timer", "components": [ { "type": "StepTimer" } ] } ] })");
    std::vector<SceneEntry> list = scenes().BuildList();
    // Appended after the three scenes from SetUp, hence index 3 below.
    list.push_back({"Timer", "scenes/Timer.json"});
    scenes().SetBuildList(list);
    const auto timeOneWait = [&] {
        StepTimer::FramesWaited = -1;
        scenes().LoadSceneAsync(3);
        // 90 frames are 1.5 s, enough for the load, the first physics step and the one-second
        // wait.
        engine->RunFrames(90);
        scenes().UnloadSceneAsync(3);
        engine->RunFrames(1);
        return StepTimer::FramesWaited;
    };
    const int fresh = timeOneWait();
    // One second at 1/60 s per frame.
    EXPECT_EQ(fresh, 60);
    // Every load starts its physics on a whole step and drops what was left of one; the clock read
    // inside a step must drop it too, or it falls behind the frame's clock by a little per load.
    for (int load = 0; load < 60; ++load) {
        // Each pass runs three frames, 0.05 s or two and a half steps, so half a step is left
        // over. Kept on one clock only, these 0.01 s remainders would add up to 0.6 s after sixty
        // loads, about 36 frames of error in the next wait.
        scenes().LoadSceneAsync(1);
        engine->RunFrames(2);
        scenes().UnloadSceneAsync(1);
        engine->RunFrames(1);
    }
    EXPECT_EQ(timeOneWait(), fresh);
}

TEST_F(SceneTest, ScalesGoBackToTheirLaunchValues) {
    Time::SetTimeScale(0.25f);
    Time::SetFixedDeltaTime(0.005f);
    Time::RestoreScales();
    // Exact comparison is intended: the launch values are put back as they were, not scaled back
    // from the changed ones.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
}
