/*
 * Checks the start of the game, from the splash screen to the first level, and the loading of the
 * services and UI scenes next to the bootstrap scene. The first fixture puts fakes behind the
 * service registry and records scene loads, channel events and splash progress, so a test can step
 * frames and compare whole sequences. Services, hooks, events and storage are shared static state,
 * which that fixture sets before a test and withdraws after it. The second fixture writes small
 * scene files and runs the real scene loading on them.
 */
#include "frame/Bootstrap.h"
#include "frame/ChannelHooks.h"
#include "frame/EngineConstants.h"
#include "frame/ILevelsService.h"
#include "frame/IRemoteService.h"
#include "frame/ISceneService.h"
#include "frame/RuntimeInit.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "frame/SplashUI.h"
#include "persistence/Storage.h"
#include "play/LevelsData.h"

#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

using Norvo::Storage::Storage;

namespace {

// The arguments of one load request. The defaulted comparison lets tests compare whole lists of
// loads at once.
struct Load {
    int BuildIndex;
    bool Init;
    bool IsRestart;
    bool operator==(const Load&) const = default;
};

/// Records loads; each takes one frame.
class FakeSceneService final : public Platform::Component, public ISceneService {
public:
    std::vector<Load> Loads;
    void BeginLoadScene(int buildIndex, bool init) override {
        // Goes through LoadScene, so both ways of asking for a load end up in Loads; this one
        // counts as no restart.
        StartRoutine(LoadScene(buildIndex, init, false));
    }
    void UnloadCurrentScene() override {}
    Platform::Routine LoadScene(int buildIndex, bool init, bool isRestart) override {
        // Recorded before the wait, so a load is already visible to the test while it is still
        // running.
        Loads.push_back({buildIndex, init, isRestart});
        co_await Platform::NextFrame();
    }
    // Before the first load there is no current scene, which reads as -1.
    int BuildIndex() const override { return Loads.empty() ? -1 : Loads.back().BuildIndex; }
    int ActiveSceneBuildIndex() const override { return BuildIndex(); }
    bool IsRestart() const override { return false; }
};

class FakeRemote final : public IRemoteService {
public:
    // The test's switch for the remote service: while it is false, Inited() holds the splash back.
    bool Ready = false;
    // The bootstrap is expected to get by without this data. Throwing makes a test notice if it
    // starts to read it.
    const RemoteConfigData& ConfigData() const override { throw std::logic_error("unused"); }
    const RemoteShopData& ShopData() const override { throw std::logic_error("unused"); }
    const RemoteSpecialLevelsData& SpecialLevelsData() const override { throw std::logic_error("unused"); }
    std::shared_ptr<const LevelsData> Levels() const override { return nullptr; }
    bool Inited() const override { return Ready; }
};

/// Level n is scene 10 + n.
class FakeLevels final : public ILevelsService {
public:
    std::vector<int> Asked;
    int GetLevelIndex(int index, int& cyclesCount, int& notUsingLevels) override {
        // Keeps the level numbers asked for, so a test can tell which level was looked up and how
        // often.
        Asked.push_back(index);
        cyclesCount = 1;
        notUsingLevels = 0;
        return 10 + index;
    }
    bool CanShowOffer(int) const override { return false; }
    bool CanShowFortuce(int) const override { return false; }
    bool CanShowKey(int) const override { return false; }
    const LevelsData& Data() const override { throw std::logic_error("unused"); }
    void LoadData() override {}
    std::optional<LevelEvent> GetEventByLevel(int) const override { return std::nullopt; }
    std::optional<std::vector<LevelEvent>> GetEventsByType(LevelEventType) const override {
        return std::nullopt;
    }
};

class BootstrapTest : public Testing::EngineTest {
protected:
    // The storage is pointed at this engine's folder and then told to forget what it holds, so
    // each test starts from its own files. The fakes and hooks are in place before a test calls
    // Launch(), because the bootstrap may use them from its first moment.
    void SetUp() override {
        EngineTest::SetUp();
        Storage::UsePersistentData(&engine->Persistent());
        Storage::Forget();
        scenes = Platform::GameObject::Create("Services")->AddComponent<FakeSceneService>();
        Services::Register<ISceneService>(scenes);
        Services::Register<IRemoteService>(&remote);
        Services::Register<ILevelsService>(&levels);
        ChannelHooks::Event = [this](const std::string& name) {
            channel.push_back(name);
            // Progress is sampled only at this event, giving one entry per loading update. It
            // needs the splash created at the end of SetUp.
            if (name == "app_loading_show") {
                progress.push_back(SplashUI::Instance->Progress());
            }
        };
        ChannelHooks::CreateAd = [this](const std::string& place, int level) {
            channel.push_back("ad " + place + " " + std::to_string(level));
        };
        ChannelHooks::SetIsGame = [this](bool isGame) { channel.push_back(isGame ? "isGame" : "notGame"); };
        splash = Platform::GameObject::Create("Splash")->AddComponent<SplashUI>();
    }
    // The registry, hooks, events and storage outlive the fixture. Anything left in them would
    // point at members of this test, such as remote and levels, or at its engine's folder, when
    // the next test runs.
    void TearDown() override {
        EngineTest::TearDown();
        Services::Unregister<ISceneService>(scenes);
        Services::Unregister<IRemoteService>(&remote);
        Services::Unregister<ILevelsService>(&levels);
        ChannelHooks::Clear();
        ServicesEvents::ClearAll();
        Storage::UsePersistentData(nullptr);
        Storage::Forget();
    }
    Bootstrap* Launch() { return Platform::GameObject::Create("Bootstrap")->AddComponent<Bootstrap>(); }
    // Reads the file instead of Storage::Data(), so it proves that the level was saved and not
    // just changed in memory. Without a file it gives -1.
    int StoredLevelOnDisk() {
        auto text = engine->Persistent().ReadAllText(Storage::DEFAULT_STORAGE_NAME);
        return text ? nlohmann::json::parse(text.Value()).at("Level").get<int>() : -1;
    }

    FakeSceneService* scenes = nullptr;
    SplashUI* splash = nullptr;
    FakeRemote remote;
    FakeLevels levels;
    std::vector<std::string> channel;
    std::vector<float> progress; ///< Splash progress at each update.
};

} // namespace

// The expected run has three stages: progress 0 while the remote service is not ready, a jump to
// 0.5 once it is, then a ramp to 1. Each frame of 0.125 s adds 0.03125, so the second half takes
// 0.5 / 0.03125 = 16 frames.
TEST_F(BootstrapTest, SplashWaitsForTheRemoteConfigurationThenRampsAndLoadsTheStoredLevel) {
    constexpr double FRAME = 0.125; // progress steps of 0.03125, exact in binary
    Launch();
    EXPECT_EQ(Services::Boot(), Bootstrap::Instance);
    ASSERT_NE(Bootstrap::Instance, nullptr);
    engine->RunFrames(1, FRAME);
    EXPECT_EQ(scenes->Loads, (std::vector<Load>{{EngineConstants::SPLASH_LEVEL_INDEX, false, false}}));

    // However long the remote service takes, the splash stays at 0 and nothing else loads.
    engine->RunFrames(200, FRAME);
    EXPECT_TRUE(splash->ObjectsActive());
    EXPECT_EQ(progress, (std::vector<float>{0.0f}));
    EXPECT_EQ(scenes->Loads.size(), 1u);

    remote.Ready = true;
    int frames = 0;
    // Stops at the second load; the limit of 100 frames ends the loop if that load never comes.
    while (scenes->Loads.size() == 1 && frames < 100) {
        engine->RunFrames(1, FRAME);
        ++frames;
    }
    std::vector<float> ramp{0.0f, 0.5f};
    for (int step = 1; step <= 16; ++step) {
        ramp.push_back(0.5f + 0.03125f * static_cast<float>(step));
    }
    // Exact float comparison works here because each step is a power of two, so the sums carry no
    // rounding error.
    EXPECT_EQ(progress, ramp);
    EXPECT_EQ(frames, 17); // sixteen ramp frames, the load on the frame after
    EXPECT_FALSE(splash->ObjectsActive());

    EXPECT_EQ(levels.Asked, (std::vector<int>{1}));
    // The stored level is 1, for which the fake answers 10 + 1 = 11; the start index is added on
    // top of that.
    EXPECT_EQ(scenes->Loads.back(), (Load{11 + EngineConstants::START_LEVEL_INDEX, true, false}));
    const std::vector<std::string> tail(channel.end() - 3, channel.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ad banner 0", "app_home_show", "isGame"}));
    // One update at 0, one at 0.5 and sixteen on the ramp.
    EXPECT_EQ(std::count(channel.begin(), channel.end(), "app_loading_show"), 18);
}

TEST_F(BootstrapTest, EachVictoryAdvancesTheStoredLevelByOneBeforeLaterHandlersRun) {
    Launch();
    std::vector<int> seenOnDisk;
    // Added after Launch(), so it runs behind the bootstrap's own listener and should find the new
    // level already on disk. Starting from level 1, the two victories give 2 and then 3, whatever
    // their flag says.
    ServicesEvents::OnVictory.Add([&](bool) { seenOnDisk.push_back(StoredLevelOnDisk()); });
    ServicesEvents::Victory(true);
    ServicesEvents::Victory(false);
    EXPECT_EQ(seenOnDisk, (std::vector<int>{2, 3}));
    EXPECT_EQ(Storage::Data().Level, 3);
}

TEST_F(BootstrapTest, AVictoryAtTheLastLevelNumberStaysThere) {
    Launch();
    // One more than this value would overflow an int, so the victory has to leave the level
    // unchanged.
    Storage::Data().Level = std::numeric_limits<int>::max();
    ServicesEvents::Victory(false);
    EXPECT_EQ(StoredLevelOnDisk(), std::numeric_limits<int>::max());
}

TEST_F(BootstrapTest, WithoutTheBootstrapThereIsNoBootAndNoSplash) {
    EXPECT_EQ(Services::Boot(), nullptr);
    auto* bootstrap = Launch();
    // Destroyed at once, without running a frame, so the checks below see the state right after
    // the destruction.
    Platform::DestroyImmediate(&bootstrap->GetGameObject());
    EXPECT_EQ(Services::Boot(), nullptr);
    EXPECT_EQ(Bootstrap::Instance, nullptr);
    ServicesEvents::Victory(false); // no listener left behind
    EXPECT_EQ(Storage::Data().Level, 1);
}

namespace {

class RuntimeInitTest : public Testing::EngineTest {
protected:
    // Writes count empty scenes, S0 onwards, and loads them as the build list, so scene i gets
    // build index i. It returns void because ASSERT_TRUE can only be used in such functions.
    void WriteScenes(int count) {
        nlohmann::json index = {{"scenes", nlohmann::json::array()}};
        for (int i = 0; i < count; ++i) {
            const std::string file = "scenes/S" + std::to_string(i) + ".json";
            data.Write(file, R"({"name": "S)" + std::to_string(i) + R"(", "objects": []})");
            index["scenes"].push_back({{"name", "S" + std::to_string(i)}, {"file", file}});
        }
        data.Write("scenes/index.json", index.dump());
        ASSERT_TRUE(engine->Scenes().LoadBuildList("scenes/index.json").Ok());
    }
};

} // namespace

TEST_F(RuntimeInitTest, AddsTheServicesAndUIScenesOnce) {
    WriteScenes(5);
    ASSERT_TRUE(engine->Scenes().LoadScene(EngineConstants::BOOTSTRAP_LEVEL_INDEX).Ok());
    RuntimeInit::Init();
    // The second call must find both scenes loaded and add nothing: bootstrap, services and UI
    // make three.
    RuntimeInit::Init();
    auto& scenes = engine->Scenes();
    EXPECT_EQ(scenes.SceneCount(), 3);
    EXPECT_NE(scenes.GetSceneByBuildIndex(EngineConstants::BOOTSTRAP_LEVEL_INDEX), nullptr);
    EXPECT_NE(scenes.GetSceneByBuildIndex(EngineConstants::SERVICES_LEVEL_INDEX), nullptr);
    EXPECT_NE(scenes.GetSceneByBuildIndex(EngineConstants::UI_LEVEL_INDEX), nullptr);
}

TEST_F(RuntimeInitTest, AMissingSceneIsLoggedAndTheOtherStillLoads) {
    // Three scenes have the indices 0 to 2, so index 3 is the one reported as missing.
    WriteScenes(3); // no UI scene in the list
    Testing::LogCapture capture;
    RuntimeInit::Init();
    EXPECT_NE(engine->Scenes().GetSceneByBuildIndex(EngineConstants::SERVICES_LEVEL_INDEX), nullptr);
    ASSERT_EQ(capture.Errors.size(), 1u);
    EXPECT_NE(capture.Errors[0].find("scene 3"), std::string::npos) << capture.Errors[0];
}

TEST_F(RuntimeInitTest, SceneFilesCanHoldTheBootstrapAndTheSplashScreen) {
    // The path "../Bar" starts at the Splash object, goes up one step and down to its sibling Bar.
    data.Write("scenes/Boot.json", R"({"name": "Boot", "objects": [
        {"name": "Bootstrap", "components": [{"type": "Bootstrap"}]},
        {"name": "Splash", "components": [{"type": "SplashUI", "Objects": ["../Bar"]}]},
        {"name": "Bar"}]})");
    data.Write("scenes/index.json", R"({"scenes": [{"name": "Boot", "file": "scenes/Boot.json"}]})");
    ASSERT_TRUE(engine->Scenes().LoadBuildList("scenes/index.json").Ok());
    auto loaded = engine->Scenes().LoadScene(0);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();

    EXPECT_NE(Services::Boot(), nullptr);
    ASSERT_NE(SplashUI::Instance, nullptr);
    SplashUI::Instance->SetObjectsActive(false);
    // Find passes over inactive objects, so null here means that Bar was switched off through the
    // splash.
    EXPECT_EQ(Platform::GameObject::Find("Bar"), nullptr);
    EXPECT_EQ(ServicesEvents::OnVictory.Count(), 1); // the bootstrap listens
    // Taking the engine down destroys the scene's objects, and the bootstrap must withdraw its
    // registration and its listener with them.
    engine.reset();
    EXPECT_EQ(Services::Boot(), nullptr);
    EXPECT_EQ(ServicesEvents::OnVictory.Count(), 0);
}
