/*
 * Runs the game service against fakes and records what it asks of them. GameTest writes a small
 * build list, registers the fakes as services and then adds LevelsService and GameService to a
 * services scene. The fakes and the ServicesEvents listeners append short lines to one shared
 * Story, so a test can compare the order of calls across screens, audio, input, haptics and scene
 * loads. Services, events and configs are static, which is why TearDown undoes each registration.
 */
#pragma once

#include "frame/AudioServiceData.h"
#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IBootstrap.h"
#include "frame/IFeedbackService.h"
#include "frame/IInputService.h"
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/Storage.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "play/GameService.h"
#include "play/IGameScreens.h"
#include "play/LevelsService.h"
#include "support/GameScene.h"
#include "support/SilentAudio.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Testing {

/// What the fakes did, in order, as short lines.
using Story = std::vector<std::string>;

/// Screens that write down what they are asked; each can be made missing.
class FakeScreens final : public IGameScreens {
public:
    explicit FakeScreens(Story& story) : _story(story) {}
    // Makes the calls report failure: BindClick then stores nothing, and VictoryMultiplier gives
    // no value. The other calls still write their line, so the story shows attempts as well as
    // successes.
    bool Missing = false;
    int Multiplier = 3; ///< What the victory screen's bar reads.
    // A button can hold several handlers, kept in the order they were bound. Binding leaves no
    // line in the story.
    std::map<GameButton, std::vector<std::function<void()>>> Clicks;
    std::function<void()> OnShowVictory; ///< Runs inside ShowVictory.

    bool BindClick(GameButton button, std::function<void()> onClick) override {
        if (Missing) {
            return false;
        }
        Clicks[button].push_back(std::move(onClick));
        return true;
    }
    bool SetShown(GameScreen screen, bool shown) override {
        // Screens appear by their enum value, such as "show 2", so reordering GameScreen changes
        // the expected lines.
        _story.push_back(std::string(shown ? "show " : "hide ") + std::to_string(static_cast<int>(screen)));
        return !Missing;
    }
    bool ShowVictory(int episodeCoins) override {
        _story.push_back("victory screen " + std::to_string(episodeCoins));
        // Called after the line is written and before the result is returned, so a test can act
        // while the caller is still inside ShowVictory.
        if (OnShowVictory) {
            OnShowVictory();
        }
        return !Missing;
    }
    bool ShowCoins(int coins) override {
        _story.push_back("coins " + std::to_string(coins));
        return !Missing;
    }
    bool FlyCoins(int count, glm::vec3) override {
        _story.push_back("fly " + std::to_string(count));
        return !Missing;
    }
    // Asking for the value writes "multiplier", and asking with stop set writes "multiplier
    // frozen". The value itself does not change between the two.
    std::optional<int> VictoryMultiplier(bool stop) override {
        _story.push_back(std::string("multiplier") + (stop ? " frozen" : ""));
        return Missing ? std::nullopt : std::optional<int>(Multiplier);
    }
    bool SetupMultipliedCoins(int coins, int addRewarded) override {
        _story.push_back("multiplied line " + std::to_string(coins) + " " + std::to_string(addRewarded));
        return !Missing;
    }
    bool SetMultiplyEnabled(bool enabled) override {
        _story.push_back(std::string("multiply ") + (enabled ? "on" : "off"));
        return !Missing;
    }
    bool LockVictoryReward() override {
        _story.push_back("reward locked");
        return !Missing;
    }
    bool SpawnVictoryCoins(int coins, int rewarded) override {
        _story.push_back("victory coins " + std::to_string(coins) + " " + std::to_string(rewarded));
        return !Missing;
    }
    bool FlyCoinsFromShopButton(int count) override {
        _story.push_back("fly from shop " + std::to_string(count));
        return !Missing;
    }
    bool HideAll() override {
        _story.push_back("hide all");
        return !Missing;
    }
    // Runs the bound handlers in order; a button without any does nothing. A handler must not bind
    // the same button again, because that could move the list being walked.
    void Click(GameButton button) {
        for (const auto& click : Clicks[button]) {
            click();
        }
    }

private:
    Story& _story;
};

/// Audio that writes down music, mutes and effects, and keeps a music volume.
class FakeAudio final : public SilentAudio {
public:
    explicit FakeAudio(Story& story) : _story(story) {}
    bool MusicPlaying = false;
    float Volume = 1.0f;
    bool FxMuted = false;
    bool MusicMuted = false;

    // Leaves lines such as "music looped background". StopMusic changes only the flag and writes
    // nothing.
    void PlayMusic(const AudioServiceData& data, bool loop) override {
        _story.push_back(std::string("music") + (loop ? " looped" : "") + Which(data));
        MusicPlaying = true;
    }
    void StopMusic() override { MusicPlaying = false; }
    void PlayFX(const AudioServiceData& data) override { _story.push_back("fx" + Which(data)); }
    // The float is dropped, so both overloads leave the same line.
    void PlayFX(const AudioServiceData& data, float) override { PlayFX(data); }
    [[nodiscard]] bool MuteFX() const override { return FxMuted; }
    // Writes a line on every call, even when the value stays the same, so repeated switching is
    // visible.
    void SetMuteFX(bool mute) override {
        FxMuted = mute;
        _story.push_back(std::string("fx mute ") + (mute ? "on" : "off"));
    }
    [[nodiscard]] bool MuteMusic() const override { return MusicMuted; }
    void SetMuteMusic(bool mute) override {
        MusicMuted = mute;
        _story.push_back(std::string("music mute ") + (mute ? "on" : "off"));
    }
    [[nodiscard]] bool IsMusicPlaying() const override { return MusicPlaying; }
    [[nodiscard]] float MusicVolume() const override { return Volume; }
    // Volume changes are not in the story; tests read Volume instead.
    void SetMusicVolume(float volume) override { Volume = volume; }

private:
    // Recognises a sound by its address inside the current game settings, not by its content. A
    // copy of the background entry would therefore be written as " other".
    static std::string Which(const AudioServiceData& data) {
        const GameSettings& settings = Configs::Game.Get();
        if (&data == &settings.Audio_Background) {
            return " background";
        }
        if (&data == &settings.Audio_Level_Selection) {
            return " level selection";
        }
        return " other";
    }
    Story& _story;
};

/// Input that writes down when it is switched.
class FakeInput final : public IInputService {
public:
    explicit FakeInput(Story& story) : _story(story) {}
    bool On = false;
    // The three events share one Multicast, so a handler added to any of them is in the same list.
    Multicast<glm::vec2>& OnPressed() override { return _events; }
    Multicast<glm::vec2>& OnHold() override { return _events; }
    Multicast<glm::vec2>& OnReleased() override { return _events; }
    [[nodiscard]] bool Enabled() const override { return On; }
    void SetEnabled(bool enabled) override {
        On = enabled;
        _story.push_back(std::string("input ") + (enabled ? "on" : "off"));
    }
    [[nodiscard]] bool IsPressed() const override { return false; }
    [[nodiscard]] glm::vec2 Point() const override { return {}; }

private:
    Multicast<glm::vec2> _events;
    Story& _story;
};

/// Haptics that write down each impact.
class FakeFeedback final : public IFeedbackService {
public:
    explicit FakeFeedback(Story& story) : _story(story) {}
    void Haptic(FeedbackHapticTypes type) override {
        _story.push_back("haptic " + std::to_string(static_cast<int>(type)));
    }
    // Passes straight on without limiting, so each request gives a line.
    void HapticLimited(FeedbackHapticTypes type) override { Haptic(type); }

private:
    Story& _story;
};

/// A scene service that writes down each load and takes a few frames over it, like the real one.
class FakeScenes final : public ISceneService {
public:
    struct Load {
        int BuildIndex;
        bool Init;
        bool IsRestart;
        // Lets tests compare recorded loads as whole values.
        bool operator==(const Load&) const = default;
    };
    explicit FakeScenes(Story& story) : _story(story) {}
    int Current = 15;
    std::vector<Load> Loads;
    int Finished = 0;

    // Leaves no trace; only LoadScene counts as a load in this fake.
    void BeginLoadScene(int, bool) override {}
    void UnloadCurrentScene() override { _story.push_back("unload " + std::to_string(Current)); }
    // The request is recorded first, and Current changes three frames later. In between,
    // BuildIndex() still gives the old scene, so a test can look at the game in the middle of a
    // load. No engine scene is opened here; OpenScene does that.
    Platform::Routine LoadScene(int buildIndex, bool init, bool isRestart) override {
        Loads.push_back({buildIndex, init, isRestart});
        _story.push_back("load " + std::to_string(buildIndex));
        co_await Platform::WaitForFrames(3);
        Current = buildIndex;
        ++Finished;
        _story.push_back("loaded " + std::to_string(buildIndex));
    }
    [[nodiscard]] int BuildIndex() const override { return Current; }
    [[nodiscard]] int ActiveSceneBuildIndex() const override { return Current; }
    [[nodiscard]] bool IsRestart() const override { return false; }

private:
    Story& _story;
};

/// Marks the game as launched through the bootstrap, so the service waits for the scene service.
struct Launched final : IBootstrap {};

/// An engine with the game service in a services scene, fakes around it, a levels service over the
/// default order of 30 levels, the local channel SDK, and the stored record in the temporary folder.
class GameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string index = R"({ "scenes": [)";
        for (int i = 0; i < 20; ++i) {
            const std::string name = "S" + std::to_string(i);
            // Adds entries such as { "name": "S3", "file": "scenes/S3.json" }, with a comma before
            // each one but the first. The files must be on disk along with the index, because
            // OpenScene loads them for real.
            index += std::string(i > 0 ? "," : "") + R"({ "name": ")" + name + R"(", "file": "scenes/)" +
                     name + R"(.json" })";
            data.Write("scenes/" + name + ".json", R"({ "objects": [ { "name": "Thing" } ] })");
        }
        data.Write("scenes/index.json", index + "] }");
        ASSERT_TRUE(engine->Scenes().LoadBuildList("scenes/index.json"));
        // The stored record and the configs are reached through statics, so what an earlier test
        // left there is dropped before anything reads it.
        Norvo::Storage::Storage::Forget();
        Configs::ResetAll();
        channel = engine->AddSystem<Platform::LocalChannelSdk>();
        Platform::ChannelSdk::Use(channel);

        // The fakes are registered before GameService is added at the end, so they are in place
        // whenever it looks them up.
        Services::Register<IAudioService>(&audio);
        Services::Register<IInputService>(&input);
        Services::Register<IFeedbackService>(&feedback);
        Services::Register<ISceneService>(&scenes);
        IGameScreens::Use(&screens);
        if (LaunchedThroughBootstrap()) {
            Services::Register<IBootstrap>(&launched);
        }
        // These listeners capture this, so TearDown must clear the events before the fixture is
        // gone.
        ServicesEvents::OnInit.Add([this] { story.push_back("OnInit"); });
        ServicesEvents::OnStartGame.Add([this] { story.push_back("OnStartGame"); });
        ServicesEvents::OnDefeat.Add([this] { story.push_back("OnDefeat"); });
        ServicesEvents::OnVictory.Add(
            [this](bool stage) { story.push_back(std::string("OnVictory ") + (stage ? "stage" : "level")); });

        servicesScene = engine->Scenes().CreateScene("Services");
        auto* holder = Platform::GameObject::Create("Services", servicesScene);
        // The sources are functions, so a test may replace levelsData or edit special after the
        // setup and later reads see it. The written reference return types matter: without them
        // the lambdas would return copies.
        holder->AddComponent<LevelsService>(LevelsService::Sources{
            .Levels = [this] { return levelsData; },
            .SpecialLevels = [this]() -> const RemoteSpecialLevelsData& { return special; },
            .Stored = []() -> const StorageData& { return Norvo::Storage::Storage::Data(); },
            .LoopLevelsAfter = [] { return 0; }});
        service = holder->AddComponent<GameService>();
    }
    // Services and events are detached while the engine still exists. Storage and configs are
    // reset after the engine's teardown, which also clears whatever that teardown left in them.
    void TearDown() override {
        IGameScreens::Release(&screens);
        Services::Unregister<IAudioService>(&audio);
        Services::Unregister<IInputService>(&input);
        Services::Unregister<IFeedbackService>(&feedback);
        Services::Unregister<ISceneService>(&scenes);
        Services::Unregister<IBootstrap>(&launched);
        Platform::ChannelSdk::Release(channel);
        ServicesEvents::ClearAll();
        GameService::Hooks = {};
        EngineTest::TearDown();
        Norvo::Storage::Storage::Forget();
        Configs::ResetAll();
    }
    // Override to return false for a game started without the bootstrap; SetUp then leaves
    // IBootstrap unregistered.
    virtual bool LaunchedThroughBootstrap() const { return true; }

    /// Makes a level scene the active one, as the scene service leaves it.
    void OpenScene(int buildIndex) {
        // Loads through the engine, past the fake scene service, and then sets Current so that
        // both agree on the index. A failed load ends only this helper, not the calling test.
        auto loaded = engine->Scenes().LoadScene(buildIndex);
        ASSERT_TRUE(loaded);
        engine->Scenes().SetActiveScene(loaded.Value());
        scenes.Current = buildIndex;
    }
    /// The stored record as it is on disk.
    [[nodiscard]] nlohmann::json OnDisk() const {
        std::ifstream file(persistent.Path() / "storage.json");
        // Without a file the result is a null JSON value, which a test can tell apart from a
        // written record.
        if (!file) {
            return {};
        }
        return nlohmann::json::parse(file);
    }
    /// Channel statistics recorded so far, without their times.
    [[nodiscard]] std::vector<nlohmann::json> ChannelEvents() const {
        // If nothing was recorded there is no file, the first getline fails and the list stays
        // empty.
        std::ifstream file(persistent.Path() / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) {
            auto json = nlohmann::json::parse(line);
            if (json.value("sdk", "") == "channel") {
                // The time differs from run to run; without it the entries can be compared as a
                // whole.
                json.erase("time");
                lines.push_back(std::move(json));
            }
        }
        return lines;
    }
    // Returns the lines so far and empties the story, so the next check sees only new ones. The
    // Story object itself stays, and the fakes' references to it remain valid.
    std::vector<std::string> TakeStory() { return std::exchange(story, {}); }

    // Declared before the fakes because they keep a reference to it: it is built first and
    // destroyed last.
    Story story;
    FakeScreens screens{story};
    FakeAudio audio{story};
    FakeInput input{story};
    FakeFeedback feedback{story};
    FakeScenes scenes{story};
    Launched launched;
    std::shared_ptr<LevelsData> levelsData = std::make_shared<LevelsData>(LevelsData::Default(30));
    RemoteSpecialLevelsData special;
    // This pointer and the two below refer to objects created through the engine, so they are not
    // valid after its teardown.
    Platform::LocalChannelSdk* channel = nullptr;
    Platform::Scene* servicesScene = nullptr;
    GameService* service = nullptr;
};

} // namespace Testing
