// Finds a winning swipe sequence for a level by playing the real game headless, and stores it.
#include "LevelSolver.h"
#include "ScratchFolder.h"

#include "platform/engine/Log.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

// Plays the solution stored in the file and returns the exit code of the program: 0 when it wins,
// 1 when it does not or cannot be read.
int ReplayStored(const Skewer::Tools::SolverSettings& settings, const std::string& file,
                 const std::string& trace) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file yields a discarded JSON value
    // instead of a throw, and the failure is reported through the result of Solution::Parse.
    auto stored = Skewer::Solution::Parse(nlohmann::json::parse(in, nullptr, false));
    if (!stored) {
        std::printf("solver: %s: %s\n", file.c_str(), stored.Error().c_str());
        return 1;
    }
    Skewer::Tools::LevelSolver solver(settings);
    double seconds = 0.0;
    int stars = 0;
    std::vector<std::vector<float>> path;
    const bool won = solver.Replay(stored.Value(), &seconds, &stars, trace.empty() ? nullptr : &path);
    // Written for a lost run too. If the level never started, the file holds an empty array.
    if (!trace.empty()) {
        std::ofstream(trace) << nlohmann::json(path).dump() << "\n";
    }
    std::printf("solver: level %d: the stored solution %s in %.2f s and takes %d stars\n", settings.Level,
                won ? "wins" : "does not win", seconds, stars);
    return won ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    Skewer::Tools::SolverSettings settings;
    std::string out;
    std::string saveDir = std::filesystem::temp_directory_path().string();
    CLI::App app{"Searches swipes that win a level and writes them as its solution.", "solver"};
    app.add_option("--level", settings.Level, "Level number to solve")
        ->required()
        ->check(CLI::PositiveNumber);
    app.add_option("--out", out, "Solution file to write")->required();
    app.add_option("--seed", settings.Seed, "Seed of the search");
    // The lower bound matters: RandomPlan draws its number of flicks between 1 and this value.
    app.add_option("--max-swipes", settings.MaxFlicks, "Most swipes in a solution")->check(CLI::Range(1, 8));
    app.add_option("--restarts", settings.Restarts, "Random restarts")->check(CLI::PositiveNumber);
    app.add_option("--save-dir", saveDir,
                   "Where the run makes its own scratch save folder (removed at the end)");
    app.add_option("--star-trials", settings.StarTrials, "Changes of the first win tried for more stars")
        ->check(CLI::NonNegativeNumber);
    bool replay = false;
    std::string trace;
    app.add_flag("--replay", replay, "Replay the solution in --out and report the stars it takes");
    app.add_option("--trace", trace, "With --replay: write the body's path as JSON rows [t, x0, y0, ...]");
    // Returns from main on bad options or a request for help, before any folder has been made.
    CLI11_PARSE(app, argc, argv);
    // Each run saves in a folder of its own: two runs on one level would otherwise empty each other's.
    const Skewer::Tools::ScratchFolder scratch(saveDir, "skewer-solver-" + std::to_string(settings.Level));
    if (!scratch.Ok()) {
        std::printf("solver: no scratch save folder: %s\n", scratch.Error().c_str());
        return 1;
    }
    // Must be set before a solver is built, since the solver keeps its own settings. Each launch
    // deletes everything in this folder, so it has to be the scratch folder and never the parent
    // given by --save-dir.
    settings.SaveDir = scratch.Path();
    Platform::Log::SetVerbose(false);
    // In this mode --out names the file to read, and nothing is searched or written to it.
    if (replay) {
        return ReplayStored(settings, out, trace);
    }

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
    // The search aimed its flicks while the game ran, so the recorded swipes now have to win by
    // themselves from a fresh launch. Otherwise the output file is not touched.
    if (!solver.Replay(found->Played, &seconds)) {
        std::printf("solver: level %d: the win did not replay\n", settings.Level);
        return 1;
    }
    std::ofstream(out) << found->Played.ToJson().dump(2) << "\n";
    // The time comes from the replay and the stars from the search. The replay is not included in
    // the number of trials.
    std::printf("solver: level %d (%s): won in %.2f s of game time with %zu swipes and %d stars after %d "
                "trials, %.1f s\n",
                settings.Level, found->Played.Scene.c_str(), seconds, found->Played.Swipes.size(),
                found->Stars, solver.Trials(), wall);
    // Leaving main by return, here and after a failure, runs the destructor that removes the
    // scratch folder; std::exit would skip it.
    return 0;
}
