#pragma once

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "platform/engine/EngineFixture.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "play/EpisodeInfo.h"
#include "play/LocationType.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Testing {

/// A game service that only knows its level number.
class LevelOnlyGame final : public IGameService {
public:
    int CurrentLevel = 1;

    [[nodiscard]] int Level() const override { return CurrentLevel; }
    [[nodiscard]] LocationType Location() const override { return LocationType::None; }
    void SetLocation(LocationType) override {}
    [[nodiscard]] bool StartFromLevelMenu() const override { return false; }
    void SetStartFromLevelMenu(bool) override {}
    [[nodiscard]] const EpisodeInfo& GetEpisodeInfo() const override { return _episode; }
    [[nodiscard]] bool IsStage() const override { return false; }
    Multicast<>& ScreenTouchStarted() override { return _touch; }
    Multicast<>& ScreenTouchHold() override { return _touch; }
    Multicast<>& ScreenTouchEnded() override { return _touch; }
    Multicast<PlayerController*, Platform::Transform*>& PlayerInitialized() override { return _player; }
    Multicast<Platform::Transform*>& ForkInitialized() override { return _fork; }
    Multicast<>& SausageSwiped() override { return _touch; }
    Multicast<float, float, float>& ScreenShake() override { return _shake; }
    void Init() override {}
    void DeInit() override {}
    void Victory() override {}
    void Defeat() override {}
    void JumpLevel() override {}
    void Restart() override {}
    void PlayerStartedClick() override {}
    void PlayerHold() override {}
    void PlayerEndedClick() override {}
    void ToggleSound() override {}
    void ToggleMusic() override {}
    void ToggleHaptic() override {}
    void SetMusicVolume(float, float) override {}
    void LaunchMainMenu() override {}
    void LoadLevelByIndex(int) override {}
    void AddCoins(int, glm::vec3) override {}
    void AddKeys(int) override {}

private:
    EpisodeInfo _episode;
    Multicast<> _touch;
    Multicast<PlayerController*, Platform::Transform*> _player;
    Multicast<Platform::Transform*> _fork;
    Multicast<float, float, float> _shake;
};

/// An engine with both local SDKs installed, a game service at level 1 and the game's log captured.
class IntegrationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        channel = engine->AddSystem<Platform::LocalChannelSdk>();
        Platform::IPublisherSdk::SetCurrent(&publisher);
        Services::Register<IGameService>(&game);
        _logId = Debug::OnLog.Add([this](const std::string& line) { Log.push_back(line); });
    }
    void TearDown() override {
        Debug::OnLog.Remove(_logId);
        Services::Unregister<IGameService>(&game);
        Platform::IPublisherSdk::SetCurrent(nullptr);
        EngineTest::TearDown();
        ServicesEvents::ClearAll();
    }

    /// Every line of the analytics file, parsed.
    [[nodiscard]] std::vector<nlohmann::json> Recorded() const {
        std::ifstream file(persistent.Path() / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    /// The recorded lines without their time, which the clocks decide.
    [[nodiscard]] std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> lines = Recorded();
        for (nlohmann::json& line : lines) {
            line.erase("time");
        }
        return lines;
    }

    Platform::LocalPublisherSdk publisher;
    Platform::LocalChannelSdk* channel = nullptr;
    LevelOnlyGame game;
    std::vector<std::string> Log;

private:
    int _logId = 0;
};

} // namespace Testing
