#pragma once

#include "app/GameHost.h"
#include "frame/Configs.h"
#include "frame/ServicesEvents.h"
#include "integration/SdkController.h"
#include "persistence/Storage.h"
#include "persistence/StorageData.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Testing {

/// The real game, headless, on the shipped data with a temporary save folder, the manual clock
/// (1/60 s frames) and seed 1. A test reads like a play: launch, touch, run until something shows.
class GameHarness {
public:
    GameHarness() { Reset(); }
    ~GameHarness() {
        _host.reset();
        Reset();
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    /// Shipped data to boot from instead of the build's data folder (a doctored copy).
    std::filesystem::path AssetsDir;

    /// Boots the game as the executable does; false (with the reason in Error) when it cannot.
    bool Launch() {
        Skewer::LaunchOptions options;
        options.Headless = true;
        options.DataDir = _save.Path();
        options.AssetsDir = AssetsDir;
        options.FlushSaves = false;
        options.Seed = 1;
        _host = std::make_unique<Skewer::GameHost>(options);
        Platform::Status booted = _host->Boot();
        _error = booted.Error();
        return booted.Ok();
    }

    [[nodiscard]] Platform::Engine& Engine() { return _host->Engine(); }
    [[nodiscard]] const std::string& Error() const { return _error; }
    [[nodiscard]] const TempFolder& SaveFolder() const { return _save; }

    void RunFrames(int frames) { _host->Engine().RunFrames(frames, FRAME_SECONDS); }
    /// Runs frames until the condition holds or the game-clock budget (real seconds of frames) is spent.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::duration<double> budget) {
        return _host->Engine().RunUntil(condition, budget.count(), FRAME_SECONDS);
    }
    /// The active scene's name ("" when none).
    [[nodiscard]] std::string ActiveScene() {
        const Platform::Scene* scene = _host->Engine().Scenes().GetActiveScene();
        return scene != nullptr ? scene->Name() : "";
    }
    [[nodiscard]] bool SceneLoaded(const std::string& name) {
        return _host->Engine().Scenes().GetSceneByName(name) != nullptr;
    }

    /// The player's record as it is on disk now.
    [[nodiscard]] nlohmann::json StoredOnDisk() const {
        std::ifstream file(_save.Path() / "storage.json");
        return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
    }
    /// Every analytics line written so far (both SDKs), in order.
    [[nodiscard]] std::vector<nlohmann::json> Analytics() const {
        std::ifstream file(_save.Path() / "analytics.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return lines;
    }

    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

private:
    // Game-wide statics outlive one launch; each harness starts from nothing.
    static void Reset() {
        ServicesEvents::ClearAll();
        Configs::ResetAll();
        Norvo::Storage::Storage::Forget();
        Norvo::Storage::Storage::UsePersistentData(nullptr);
        Platform::Input::State().Reset();
        SdkController::Reset();
    }

    TempFolder _save;
    std::unique_ptr<Skewer::GameHost> _host;
    std::string _error;
};

} // namespace Testing
