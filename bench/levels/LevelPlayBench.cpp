// Headless play of a shipped level with its solution: the whole game loop (input, UI, routines,
// physics, fork) with the null renderer, on one core. The figure that matters is game seconds
// simulated per wall second; the solver and the replay tests live on it.
#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "app/Solution.h"
#include "platform/engine/Resources.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

/// Launches the level on a save folder of its own and plays its solution; returns the wall seconds
/// of the play alone, not of launch and shutdown.
double PlayOnce(int level, benchmark::State& state, double& gameSeconds) {
    const Testing::TempFolder save;
    Skewer::GameHost::ForgetPreviousRun();
    Skewer::LaunchOptions options;
    options.Headless = true;
    options.DataDir = save.Path();
    options.FlushSaves = false;
    options.Level = level;
    Skewer::GameHost host(options);
    if (!host.Boot().Ok()) {
        state.SkipWithError("the game does not boot");
        return 0.0;
    }
    Skewer::LevelPlay play(host);
    if (!play.RunToLevelStart(60.0)) {
        state.SkipWithError("no level starts");
        return 0.0;
    }
    auto json = host.Engine().Assets().LoadJson(Skewer::SolutionName(play.Scene()));
    auto solution = json ? Skewer::Solution::Parse(*json.Value()) : Skewer::Solution::Parse(nlohmann::json());
    if (!solution) {
        state.SkipWithError(("no solution: " + solution.Error()).c_str());
        return 0.0;
    }
    for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
        play.Add(swipe);
    }
    const auto start = std::chrono::steady_clock::now();
    play.PlayUntil(solution->VictoryWithin);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    gameSeconds += play.SinceStart();
    return wall.count();
}

// Timed by hand on the wall clock: CPU time of the main thread would flatter the figure on a busy machine.
void BM_LevelPlay(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.SetIterationTime(PlayOnce(static_cast<int>(state.range(0)), state, gameSeconds));
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

} // namespace

// Level 1: the sausage alone; 6: loose boxes; 12: a carrying hook.
BENCHMARK(BM_LevelPlay)->Arg(1)->Arg(6)->Arg(12)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
