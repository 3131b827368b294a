/*
 * Parses the command line, runs the game and prints a one-line summary. When parsing yields no
 * options, the program prints the parser's message and ends with the parser's exit code before a
 * game is created.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto parsed = Skewer::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.Options) {
        std::fputs((parsed.Message + "\n").c_str(), parsed.ExitCode == 0 ? stdout : stderr);
        return parsed.ExitCode;
    }
    Skewer::GameApp app(*parsed.Options);
    const int code = app.Run();
    // The summary is printed whatever Run returned; its code still becomes the exit code of the
    // process.
    if (const auto& report = app.Report(); report.Autoplay) {
        std::printf("skewer: autoplay: %d levels won, %.2f s of game time\n", report.LevelsWon,
                    report.GameSeconds);
    } else {
        std::printf("skewer: %s run: %lld frames, %.2f s of game time; %d scenes loaded, active \"%s\", "
                    "%d objects\n",
                    report.Windowed ? "window" : "headless", static_cast<long long>(report.Frames),
                    report.GameSeconds, report.ScenesLoaded, report.ActiveScene.c_str(), report.Objects);
    }
    return code;
}
