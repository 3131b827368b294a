/*
 * Provides the shared setup for the player tests: a headless engine stepped by hand, fakes for the
 * game and audio services, and helpers that turn world points into touches. A test sets the
 * pointer and raises a touch relay on the fake game, the player answers as it would in play, and
 * the test advances frames and reads what the fakes recorded. The fakes belong to the fixture and
 * are registered by address, while configs, events and several player fields are static, so
 * TearDown has to undo each of them before the next test.
 */
#pragma once

#include "frame/Configs.h"
#include "frame/IAudioService.h"
#include "frame/IGameService.h"
#include "frame/LocationType.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "play/EpisodeInfo.h"
#include "player/PlayerController.h"
#include "player/PlayerPointer.h"
#include "support/SilentAudio.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

inline bool InSet(const std::vector<std::string>& set, const std::string& name) {
    return std::find(set.begin(), set.end(), name) != set.end();
}

/// The game service as the player sees it: relays, and a record of the verdicts.
class FakeGame final : public IGameService {
public:
    int Victories = 0;
    int Defeats = 0;
    // A value of -1 means no verdict yet, as neither clock runs below zero. Victory is stamped in
    // real time and defeat in game time, so tests must compare each with the matching clock.
    double VictoryRealTime = -1.0;
    double DefeatGameTime = -1.0;
    bool RaiseOnVictory = true; ///< Off: the level ends without the game-wide event.
    int Coins = 0;              ///< Coins the level added.

    int Level() const override { return 3; }
    LocationType Location() const override { return LocationType::Kitchen; }
    void SetLocation(LocationType) override {}
    bool StartFromLevelMenu() const override { return false; }
    void SetStartFromLevelMenu(bool) override {}
    const EpisodeInfo& GetEpisodeInfo() const override { return _episode; }
    bool IsStage() const override { return false; }
    Multicast<>& ScreenTouchStarted() override { return _touchStarted; }
    Multicast<>& ScreenTouchHold() override { return _touchHold; }
    Multicast<>& ScreenTouchEnded() override { return _touchEnded; }
    Multicast<PlayerController*, Platform::Transform*>& PlayerInitialized() override {
        return _playerInitialized;
    }
    Multicast<Platform::Transform*>& ForkInitialized() override { return _forkInitialized; }
    Multicast<>& SausageSwiped() override { return _sausageSwiped; }
    Multicast<float, float, float>& ScreenShake() override { return _screenShake; }
    void Init() override {}
    void DeInit() override {}
    void Victory() override {
        // The first verdict wins: once the game is over, further calls to Victory or Defeat change
        // nothing. A test that runs several cases has to assign a new FakeGame to accept another
        // verdict.
        if (_gameOver) {
            return;
        }
        // Set before the event is raised, so a handler that reports a verdict in turn is ignored.
        _gameOver = true;
        ++Victories;
        VictoryRealTime = Platform::Time::RealtimeSinceStartup();
        if (RaiseOnVictory) {
            ServicesEvents::Victory(false);
        }
    }
    void Defeat() override {
        if (_gameOver) {
            return;
        }
        _gameOver = true;
        ++Defeats;
        DefeatGameTime = Platform::Time::GameTime();
    }
    void JumpLevel() override {}
    void Restart() override {}
    // Passes a touch straight on to the subscribers, so a player reacts before the call returns.
    void PlayerStartedClick() override { _touchStarted.Invoke(); }
    void PlayerHold() override { _touchHold.Invoke(); }
    void PlayerEndedClick() override { _touchEnded.Invoke(); }
    void ToggleSound() override {}
    void ToggleMusic() override {}
    void ToggleHaptic() override {}
    void SetMusicVolume(float, float) override {}
    void LaunchMainMenu() override {}
    void LoadLevelByIndex(int) override {}
    void AddCoins(int count, glm::vec3) override { Coins += count; }
    void AddKeys(int) override {}

private:
    bool _gameOver = false;
    EpisodeInfo _episode;
    Multicast<> _touchStarted, _touchHold, _touchEnded, _sausageSwiped;
    Multicast<PlayerController*, Platform::Transform*> _playerInitialized;
    Multicast<Platform::Transform*> _forkInitialized;
    Multicast<float, float, float> _screenShake;
};

/// Records which sound entries were played.
class FakeAudio final : public Testing::SilentAudio {
public:
    // Holds addresses, not copies, so a test can check which settings entry was played. The
    // pointers are valid only while that settings object lives.
    std::vector<const AudioServiceData*> Played;
    std::vector<std::string> Sources; ///< "play Birds loop", "stop Birds", ... in call order.

    void PlaySource(const std::string& name, const AudioServiceData&, bool loop) override {
        Sources.push_back("play " + name + (loop ? " loop" : ""));
    }
    void StopSource(const std::string& name) override { Sources.push_back("stop " + name); }
    void PlayFX(const AudioServiceData& data) override { Played.push_back(&data); }
    void PlayFX(const AudioServiceData& data, float) override { Played.push_back(&data); }
    int GetSourceId(Platform::AudioSource*) override { return 0; }
};

/// A headless engine on the shipped data (templates) with the manual clock, the fake services, a
/// 1024 × 2048 screen and an orthographic game camera at z = −10 (204.8 pixels per world unit,
/// screen centre at the world origin).
class PlayerTest : public ::testing::Test {
protected:
    static constexpr float SCREEN_W = 1024.0f;
    static constexpr float SCREEN_H = 2048.0f;
    // An orthographic size of 5 is half the visible height, so 2048 pixels cover 10 world units.
    static constexpr float PIXELS_PER_UNIT = SCREEN_H / 10.0f;

    // The engine comes first because the clock, physics world, screen and camera set up below work
    // on it. Services and configs must be in place before a test spawns anything.
    void SetUp() override {
        engine = std::make_unique<Platform::Engine>(
            Platform::EngineSettings{.DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path()});
        Platform::Time::SetFixedDeltaTime(0.02f);
        world = &Platform::PhysicsWorld::Get();
        Services::Register<IGameService>(&game);
        Services::Register<IAudioService>(&audio);
        GameSettings settings;
        settings.MaxSwipeDistance = 0.25f; // with DeadZone 0.125 the dead-zone edge is exactly 32 pixels
        settings.DeadZone = 0.125f;
        // Indexed by distance from the touched part: entry 0 is that part itself and entry 4 the
        // far end of a five-part body. The second table falls off more slowly, so a turning body
        // spreads the push more evenly.
        settings.NoRotationWeights = {1.0f, 0.5f, 0.25f, 0.125f, 0.0625f};
        settings.MaxRotationWeights = {1.0f, 0.75f, 0.5f, 0.25f, 0.125f};
        Configs::Game.Set(settings);
        Configs::Remote.Set(Norvo::Remote::RemoteConfig{});
        Platform::Screen::SetSize(static_cast<int>(SCREEN_W), static_cast<int>(SCREEN_H));
        // The callback captures this fixture, so TearDown must clear it before the fixture is
        // gone.
        PlayerPointer::Source = [this] { return pointer; };
        auto* cameraObject = Platform::GameObject::Create("Camera");
        cameraObject->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Platform::Camera>();
        camera->Orthographic = true;
        camera->OrthographicSize = 5.0f;
    }

    void TearDown() override {
        // The engine goes first, so whatever its objects do on the way out can still reach the
        // services, configs and events cleared below. It also uses the fakes' addresses no longer
        // than they exist.
        engine.reset();
        Services::Unregister<IGameService>(&game);
        Services::Unregister<IAudioService>(&audio);
        Configs::ResetAll();
        ServicesEvents::ClearAll();
        Norvo::Storage::Storage::Forget();
        PlayerPointer::Source = nullptr;
        // These static fields would otherwise carry a test's changes into the next one.
        PlayerController::SausageSizeChangedByDebug = false;
        PlayerController::DefeatsSinceAdvert = 0;
    }

    // Returns the live settings, so a test can change a value in the middle of a run. ResetAll in
    // TearDown drops such changes.
    GameSettings& Settings() { return Configs::Game.Get(); }
    RemoteConfigData& Remote() { return Configs::Remote.Get().Data; }

    /// The character template at a position, initialised for play.
    PlayerController* SpawnPlayer(glm::vec3 position, bool init = true) {
        auto made = Platform::Templates::Instantiate("player/Default", position, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(made) << made.Error();
        auto* player = made.Value()->GetComponent<PlayerController>();
        // Init sets the clocks to 1.8 and 0.02 and announces the player, so a test that needs
        // other clock values must set them after this call.
        if (init) {
            player->Init();
        }
        return player;
    }

    Platform::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        auto* object = Platform::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Platform::BoxCollider>()->Size = size;
        return object;
    }

    /// Pixel position of a world point in the z = 0 plane.
    static glm::vec2 PixelOf(glm::vec2 world) {
        // Pixel y grows upward here, as world y does. For example, (1, 0) becomes (512 + 204.8,
        // 1024) = (716.8, 1024).
        return glm::vec2(SCREEN_W / 2, SCREEN_H / 2) + world * PIXELS_PER_UNIT;
    }

    // Counts in real time: at a time scale of 1.8 a frame is 0.03 game seconds, which makes one or
    // two physics steps of 0.02.
    void Frames(int count = 1) { engine->RunFrames(count, 1.0 / 60.0); }

    void Press(glm::vec2 pixels) {
        // In all three touch helpers the pointer is set before the relay is raised, because
        // handlers run inside that call and read the pointer through PlayerPointer::Source.
        pointer = {pixels, true, true};
        game.PlayerStartedClick();
    }
    void Hold(glm::vec2 pixels) {
        pointer = {pixels, true, false};
        game.PlayerHold();
    }
    void Release(glm::vec2 pixels) {
        pointer = {pixels, false, false};
        game.PlayerEndedClick();
    }

    /// Total momentum of the body, kg·m/s.
    static glm::vec3 Momentum(const PlayerController& player) {
        glm::vec3 sum(0.0f);
        for (const auto& part : player.BodyParts) {
            sum += part->Velocity() * part->Mass;
        }
        return sum;
    }

    // Declared before the engine, so the folder is still there when the engine is destroyed.
    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
    Platform::PhysicsWorld* world = nullptr;
    FakeGame game;
    FakeAudio audio;
    PlayerPointer::State pointer;
};

} // namespace Testing
