#pragma once

#include "app/CommandLine.h"

#include <cstdint>
#include <string>

namespace Skewer {

/// What a run did, for the summary a headless run prints.
struct RunReport {
    std::int64_t Frames = 0;
    double GameSeconds = 0.0;
    int ScenesLoaded = 0;
    int Objects = 0;
    std::string ActiveScene;
    bool Windowed = false;
    int LevelsWon = 0; ///< Autoplay: levels won in a row.
    bool Autoplay = false;
};

/// Boots the game and runs its frame loop until it quits or a frame/second limit is reached.
class GameApp {
public:
    explicit GameApp(LaunchOptions options) : _options(std::move(options)) {}

    /// Returns the process exit code.
    int Run();
    [[nodiscard]] const RunReport& Report() const { return _report; }

private:
    int RunLevels();
    /// One level from a fresh launch: prints its result; false when it was not won.
    bool AutoplayLevel(LaunchOptions options, double& gameSeconds);

    LaunchOptions _options;
    RunReport _report;
    int _lastLevel = 0;  ///< Autoplay: the level number last played.
    int _levelCount = 0; ///< Autoplay: level scenes in the scene list.
};

} // namespace Skewer
