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
    std::string FirstScene;
};

/// Boots the engine with the game's data, opens the first scene and runs the frame loop.
class GameApp {
public:
    explicit GameApp(LaunchOptions options) : _options(std::move(options)) {}

    /// Runs until the game quits or the frame/second limit is reached; returns the process exit code.
    int Run();
    [[nodiscard]] const RunReport& Report() const { return _report; }

private:
    LaunchOptions _options;
    RunReport _report;
};

} // namespace Skewer
