// Finds a winning swipe sequence for a level by playing the real game headless, and stores it.
#include "LevelSolver.h"

#include "platform/engine/Log.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    Skewer::Tools::SolverSettings settings;
    std::string out;
    std::string saveDir = "/tmp/skewer-solver";
    CLI::App app{"Searches swipes that win a level and writes them as its solution.", "solver"};
    app.add_option("--level", settings.Level, "Level number to solve")
        ->required()
        ->check(CLI::PositiveNumber);
    app.add_option("--out", out, "Solution file to write")->required();
    app.add_option("--seed", settings.Seed, "Seed of the search");
    app.add_option("--max-swipes", settings.MaxFlicks, "Most swipes in a solution")->check(CLI::Range(1, 8));
    app.add_option("--restarts", settings.Restarts, "Random restarts")->check(CLI::PositiveNumber);
    app.add_option("--save-dir", saveDir, "Scratch save folder (emptied for every trial)");
    CLI11_PARSE(app, argc, argv);
    settings.SaveDir = saveDir + "-" + std::to_string(settings.Level);
    Platform::Log::SetVerbose(false);

    const auto began = std::chrono::steady_clock::now();
    Skewer::Tools::LevelSolver solver(settings);
    auto found = solver.Solve();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (!found) {
        std::printf("solver: level %d: no win in %d trials (%.1f s)\n", settings.Level, solver.Trials(),
                    wall);
        return 1;
    }
    double seconds = 0.0;
    if (!solver.Replay(found->Played, &seconds)) {
        std::printf("solver: level %d: the win did not replay\n", settings.Level);
        return 1;
    }
    std::ofstream(out) << found->Played.ToJson().dump(2) << "\n";
    std::printf("solver: level %d (%s): won in %.2f s of game time with %zu swipes after %d trials, %.1f s\n",
                settings.Level, found->Played.Scene.c_str(), seconds, found->Played.Swipes.size(),
                solver.Trials(), wall);
    return 0;
}
