#pragma once

#include "app/CommandLine.h"
#include "app/LevelPlay.h"

#include <cstddef>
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
    /// What autoplay did with one level, for its line of the report.
    struct PlayedLevel {
        int Level = 0;
        std::string Scene;
        LevelPlay::Outcome Result = LevelPlay::Outcome::Playing;
        double GameSeconds = 0.0; ///< From the level's start to its end (or to the limit).
        std::size_t Swipes = 0;
        std::string Player;   ///< Template of the player character; "" for the level's own.
        int CoinsAtStart = 0; ///< The stored coins when the level started.
    };
    int RunLevels();
    /// Plays the started level with its solution; false (with its line printed) when it was not won.
    bool AutoplayLevel(GameHost& host, LevelPlay& play);
    /// One line per level: result, game time, swipes and the coins in the bank.
    void PrintLevel(const PlayedLevel& level, int coins) const;

    LaunchOptions _options;
    RunReport _report;
    PlayedLevel _lastPlayed;
};

} // namespace Skewer
