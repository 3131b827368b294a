#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Skewer {

/// What the command line asks of a run.
struct LaunchOptions {
    bool Headless = false;
    std::filesystem::path DataDir;      ///< Persistent-data folder; empty: the per-user default.
    std::filesystem::path AssetsDir;    ///< Shipped data; empty: the data folder the build knows.
    std::optional<std::int64_t> Frames; ///< Stop after this many frames.
    std::optional<double> Seconds;      ///< Stop after this many seconds of game time.
    double FrameTime = 1.0 / 60.0;      ///< Seconds per frame of a headless or scripted run.
    std::uint32_t Seed = 1;
    bool Verbose = false;
    std::filesystem::path RemoteConfigDir; ///< Folder of the four remote texts; empty: data/remote/.
    std::string Ads = "watch";             ///< How the local adverts end: watch, fail or none.
    std::string Language; ///< Texts in this language ("ChineseSimplified"); empty: the desktop's locale.
    std::string Channel;  ///< Channel name the local channel SDK reports; empty: the settings' one.
    std::filesystem::path Script;     ///< Timed touches to play.
    std::filesystem::path Screenshot; ///< Write the last frame here (needs a window) and stop.
    std::optional<int> Level;         ///< Store this level number before launch.
    std::optional<int> Coins;         ///< Store this coin balance before launch.
    std::string Buy;                  ///< Autoplay: buy the shop item of this name once affordable.
    bool Autoplay = false;            ///< Play levels with their stored solutions.
    std::string Bonus;                ///< "chest" or "wheel": open that bonus room and play it.
    /// Saves wait for the disk; a headless run on a throw-away folder goes without.
    bool FlushSaves = true;
    /// Window size in points (width, height); none: a phone-shaped size that fits the display.
    std::optional<std::pair<int, int>> WindowSize;
};

/// The parse of a command line: options to run with, or an exit code and the text to print.
struct ParsedCommandLine {
    std::optional<LaunchOptions> Options;
    int ExitCode = 0;    ///< 0 for --help, 2 for a bad option.
    std::string Message; ///< Help text or what was wrong.
};

/// "1080x2400" as (1080, 2400); none when it is not two sizes of 64..8192 points.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

/// Reads `skewer [--headless] [--data-dir DIR] [--frames N] [--seconds S] [--seed N] ...`.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace Skewer
