/*
 * Checks how the scene service swaps scenes behind a curtain, with or without a 3D backdrop, and
 * what it does when a scene cannot be loaded. The fixture builds a list of sixteen small scenes
 * and registers a fake game and a fake curtain, which note the calls they get. Load() then runs
 * one load to its end, after which a test compares the loaded scenes, the game's calls and the
 * curtain's log. The event counter and the index of the loaded backdrop carry over between loads,
 * so the fixture resets them.
 */
#include "platform/engine/EngineFixture.h"

#include "frame/Configs.h"
#include "frame/IUIController.h"
#include "frame/SceneService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "platform/engine/Time.h"
#include "support/FakeGameService.h"
#include "visuals/BackdropService.h"

using namespace Platform;
using Strings = std::vector<std::string>;

namespace {

/// A curtain that takes its real seconds and writes down when it covered and uncovered.
class FakeCurtain final : public IUIController, public ITransitionController {
public:
    Strings Log;
    void HideAll() override {}
    [[nodiscard]] ITransitionController* Transition() const override {
        // The interface is const but hands out a controller that can be changed, and this object
        // plays both parts.
        return const_cast<FakeCurtain*>(this);
    }
    [[nodiscard]] Platform::Canvas* Canvas() const override { return nullptr; }
    void Transition(std::function<void()> callback, float) override { callback(); }
    Routine Show(bool show, float duration) override {
        // The entry is written after the wait, so it gives the step at which the movement ended,
        // not the one at which it began.
        co_await WaitForSecondsRealtime(duration);
        Log.push_back(std::string(show ? "covered" : "uncovered") + " at step " +
                      std::to_string(Time::FixedStepCount()));
    }

protected:
    BaseUI* GetScreen(std::type_index) override { return nullptr; }
};

class SceneServiceTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string index = R"({ "scenes": [)";
        // Scene i has build index i and holds one plain object. Scene 15 is the exception: it
        // names a component type "Ghost" that makes its load fail.
        for (int i = 0; i < 16; ++i) {
            index += std::string(i > 0 ? "," : "") + R"({ "name": "S)" + std::to_string(i) +
                     R"(", "file": "scenes/S)" + std::to_string(i) + R"(.json" })";
            data.Write("scenes/S" + std::to_string(i) + ".json",
                       i == 15
                           ? R"({ "objects": [ { "name": "X", "components": [ { "type": "Ghost" } ] } ] })"
                           : R"({ "objects": [ { "name": "Object)" + std::to_string(i) + R"(" } ] })");
        }
        data.Write("scenes/index.json", index + "] }");
        ASSERT_TRUE(engine->Scenes().LoadBuildList("scenes/index.json"));
        UseLocations3D(false);
        Services::Register<IGameService>(&game);
        // Registered before the service is created further down, so that it can find both when it
        // starts.
        Services::Register<IUIController>(&curtain);
        ServicesEvents::OnSceneLoaded.Add([this] { ++scenesLoaded; });
        holder = GameObject::Create("Services", engine->Scenes().CreateScene("Services"));
        service = holder->AddComponent<SceneService>();
        holder->AddComponent<BackdropService>();
        engine->RunFrames(1); // its stand-alone start reports the services scene; count from here
        scenesLoaded = 0;
    }
    void TearDown() override {
        Services::Unregister<IGameService>(&game);
        Services::Unregister<IUIController>(&curtain);
        ServicesEvents::ClearAll();
        // This index is static and would tell the next test that a backdrop is still loaded.
        SceneService::Loaded3DSchemeIndex = -1;
        EngineTest::TearDown();
        Configs::ResetAll();
    }
    // Rewrites the remote configuration, then drops both the cached file and the loaded settings,
    // since either one would keep the old answer alive. It must run before the load it is meant
    // for.
    void UseLocations3D(bool on) {
        data.Write("config/RemoteConfig.json",
                   std::string(R"({ "Data": { "Locations3D": )") + (on ? "true" : "false") + "} }");
        engine->Assets().ClearCache();
        Configs::ResetAll();
    }
    /// Runs a load to its end on the service itself.
    void Load(int buildIndex, bool init) {
        // Started on the service, as in the game, and stepped until it ends. A load that takes
        // longer than 5 s fails the test.
        RoutineHandle load = service->StartRoutine(service->LoadScene(buildIndex, init, false));
        ASSERT_TRUE(engine->RunUntil([&] { return load->Finished(); }, 5.0));
    }

    Testing::FakeGameService game;
    FakeCurtain curtain;
    GameObject* holder = nullptr;
    SceneService* service = nullptr;
    int scenesLoaded = 0;
};

} // namespace

TEST_F(SceneServiceTest, LoadingTheSplashUnloadsNothingAndDoesNotInitialise) {
    Load(1, false);
    EXPECT_EQ(service->BuildIndex(), 1);
    EXPECT_EQ(service->ActiveSceneBuildIndex(), 1);
    // The old game is shut down even though nothing new is initialised, because init was false.
    EXPECT_EQ(game.Calls, (Strings{"DeInit"}));
    EXPECT_EQ(scenesLoaded, 1);
    ASSERT_EQ(curtain.Log.size(), 2u);
}

TEST_F(SceneServiceTest, ALevelSwapsTheSceneInitialisesAndUncoversTenStepsLater) {
    Load(1, false);
    game.Calls.clear();
    curtain.Log.clear();
    Load(14, true);
    EXPECT_EQ(engine->Scenes().GetSceneByBuildIndex(1), nullptr) << "the splash went";
    EXPECT_EQ(service->BuildIndex(), 14);
    EXPECT_EQ(game.Calls, (Strings{"DeInit", "Init"}));
    ASSERT_EQ(curtain.Log.size(), 2u);
    // Takes the number behind the last space, so "covered at step 12" gives 12.
    const auto steps = [](const std::string& line) { return std::stoll(line.substr(line.rfind(' ') + 1)); };
    EXPECT_GE(steps(curtain.Log[1]) - steps(curtain.Log[0]), 10);
}

TEST_F(SceneServiceTest, With3DLocationsTheBackdropLoadsFirstAndStaysActive) {
    UseLocations3D(true);
    game.CurrentLocation = LocationType::Garage;
    Load(14, true);
    EXPECT_EQ(SceneService::Loaded3DSchemeIndex, 13);
    ASSERT_NE(engine->Scenes().GetSceneByBuildIndex(13), nullptr);
    EXPECT_EQ(service->ActiveSceneBuildIndex(), 13) << "the level does not become active";
    EXPECT_EQ(service->BuildIndex(), 14);

    game.CurrentLocation = LocationType::Kitchen;
    // This is scene 14 again, so the level is reloaded while the location, and with it the
    // backdrop, changes from 13 to 10.
    Load(15 - 1, true);
    EXPECT_EQ(engine->Scenes().GetSceneByBuildIndex(13), nullptr) << "the old backdrop was unloaded";
    EXPECT_NE(engine->Scenes().GetSceneByBuildIndex(10), nullptr);
}

TEST_F(SceneServiceTest, EachLocationBringsItsOwnBackdropBeforeTheLevelOnlyWith3DLocations) {
    struct Case {
        LocationType location;
        bool locations3D;
        int backdrop; ///< -1: none
    };
    // All cases run on the same service, so each one also proves that the scenes of the case
    // before were unloaded. After Garage with 3D on, 13 and 14 are loaded; with it off, only 14
    // remains.
    for (auto [location, on, backdrop] : {Case{LocationType::Kitchen, true, 10},
                                          {LocationType::Kidsroom, true, 11},
                                          {LocationType::Bedroom, true, 12},
                                          {LocationType::Garage, true, 13},
                                          {LocationType::Garage, false, -1},
                                          {LocationType::Kitchen, false, -1}}) {
        UseLocations3D(on);
        game.CurrentLocation = location;
        Load(14, true);
        EXPECT_EQ(SceneService::Loaded3DSchemeIndex, backdrop) << static_cast<int>(location) << on;
        std::vector<int> loaded; // in load order
        for (const auto& scene : engine->Scenes().Scenes()) {
            // Backdrops and levels start at 10 here; the services scene and other low indices are
            // left out.
            if (scene->BuildIndex() >= 10) {
                loaded.push_back(scene->BuildIndex());
            }
        }
        const std::vector<int> expected =
            backdrop < 0 ? std::vector<int>{14} : std::vector<int>{backdrop, 14};
        EXPECT_EQ(loaded, expected) << static_cast<int>(location) << on;
        EXPECT_EQ(service->ActiveSceneBuildIndex(), backdrop < 0 ? 14 : backdrop);
    }
}

TEST_F(SceneServiceTest, AnUnknownOrBrokenSceneLiftsTheCurtainAndLoadsNothing) {
    // Index 99 is not in the list at all, while 15 is listed but fails on its content. Both must
    // end with no current scene, shown as -1.
    for (int index : {99, 15}) {
        // Gives each round an old scene to shut down, so the check that it is gone means
        // something.
        Load(1, false);
        game.Calls.clear();
        curtain.Log.clear();
        Testing::LogCapture log;
        Load(index, true);
        EXPECT_EQ(service->BuildIndex(), -1) << index;
        EXPECT_EQ(engine->Scenes().GetSceneByBuildIndex(1), nullptr) << "the old scene was still shut down";
        EXPECT_EQ(game.Calls, (Strings{"DeInit"})) << index;
        EXPECT_EQ(curtain.Log.size(), 2u) << "covered, then lifted again";
        EXPECT_FALSE(log.Errors.empty());
    }
}

TEST_F(SceneServiceTest, ALoadStartedWhereABrokenOneFailedKeepsTheCurtainDown) {
    Load(1, false);
    curtain.Log.clear();
    std::vector<int> failed;
    ServicesEvents::OnSceneLoadFailed.Add([&](int buildIndex) {
        failed.push_back(buildIndex);
        // Starts the next load from inside the failure event, while the failed one has not yet
        // lifted the curtain.
        service->StartRoutine(service->LoadScene(14, true, false));
    });
    Load(15, true);
    // Waits for the log as well as the index, because the curtain lifts only after the scene is in
    // place. The three entries are covered for 15, covered for 14 and one uncovering.
    ASSERT_TRUE(
        engine->RunUntil([&] { return service->BuildIndex() == 14 && curtain.Log.size() == 3; }, 5.0));
    EXPECT_EQ(failed, (std::vector<int>{15}));
    ASSERT_EQ(curtain.Log.size(), 3u);
    EXPECT_EQ(curtain.Log[1].rfind("covered", 0), 0u) << "not lifted over the empty screen";
    EXPECT_EQ(curtain.Log[2].rfind("uncovered", 0), 0u);
}

TEST_F(SceneServiceTest, WithoutABootstrapTheActiveSceneIsTakenAsCurrent) {
    // Loaded through the engine directly, so no service has taken part before the stand-alone one
    // starts.
    ASSERT_TRUE(engine->Scenes().LoadScene(14));
    engine->Scenes().SetActiveScene(engine->Scenes().GetSceneByBuildIndex(14));
    auto* standalone = GameObject::Create("Standalone")->AddComponent<SceneService>();
    engine->RunFrames(1);
    EXPECT_EQ(standalone->BuildIndex(), 14);
    // The fixture's own service has reported its start during SetUp, so this one event comes from
    // the new service.
    EXPECT_EQ(scenesLoaded, 1);
}
