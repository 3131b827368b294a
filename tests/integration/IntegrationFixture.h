#pragma once

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/LocationType.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "integration/SdkController.h"
#include "platform/engine/EngineFixture.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "play/EpisodeInfo.h"
#include "support/FakeGameService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Testing {

/// A game service that only knows its level number.
using LevelOnlyGame = FakeGameService;

/// An engine with both local SDKs installed, a game service at level 1 and the game's log captured.
class IntegrationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SdkController::Reset(); // its flags outlive a test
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
        SdkController::Reset();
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
