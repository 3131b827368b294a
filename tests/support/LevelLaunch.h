#pragma once

#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "app/Solution.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace Testing {

/// One level from a fresh launch of the real game, the way autoplay and the solver play it.
class LevelLaunch {
public:
    /// remoteConfig: a folder of the four remote texts instead of data/remote/.
    explicit LevelLaunch(int level, const std::filesystem::path& remoteConfig = {}) : _level(level) {
        Skewer::GameHost::ForgetPreviousRun();
        Skewer::LaunchOptions options;
        options.Headless = true;
        options.DataDir = _save.Path();
        options.FlushSaves = false;
        options.Seed = 1;
        options.Level = level;
        options.RemoteConfigDir = remoteConfig;
        _host = std::make_unique<Skewer::GameHost>(options);
        _booted = _host->Boot().Ok();
        _play = std::make_unique<Skewer::LevelPlay>(*_host);
    }
    ~LevelLaunch() {
        _play.reset();
        _host.reset();
        Skewer::GameHost::ForgetPreviousRun();
    }
    LevelLaunch(const LevelLaunch&) = delete;
    LevelLaunch& operator=(const LevelLaunch&) = delete;

    [[nodiscard]] bool Started() { return _booted && _play->RunToLevelStart(60.0); }
    Skewer::LevelPlay& Play() { return *_play; }
    /// Plays the level's shipped solution ("solutions/Level 001.json") to its end; Playing when the
    /// solution is missing or broken.
    Skewer::LevelPlay::Outcome PlaySolution() {
        char scene[32];
        std::snprintf(scene, sizeof(scene), "Level %03d", _level);
        std::ifstream file(std::string(SKEWER_DATA_DIR) + "/solutions/" + scene + ".json");
        auto solution = Skewer::Solution::Parse(nlohmann::json::parse(file, nullptr, false));
        if (!solution) {
            return Skewer::LevelPlay::Outcome::Playing;
        }
        for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
            _play->Add(swipe);
        }
        return _play->PlayUntil(solution->VictoryWithin);
    }
    Skewer::GameHost& Host() { return *_host; }
    [[nodiscard]] const TempFolder& SaveFolder() const { return _save; }

    /// Frames until the condition holds; false when seconds of frames pass first.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        return _host->Engine().RunUntil(condition, seconds, Skewer::LevelPlay::FRAME_SECONDS);
    }

private:
    TempFolder _save;
    std::unique_ptr<Skewer::GameHost> _host;
    std::unique_ptr<Skewer::LevelPlay> _play;
    bool _booted = false;
    int _level = 1;
};

} // namespace Testing
