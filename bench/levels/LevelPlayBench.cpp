// Headless play of a shipped level with its solution: the whole game loop (input, UI, routines,
// physics, fork) with the null renderer, on one core. The figure that matters is game seconds
// simulated per wall second; the solver and the replay tests live on it.
#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "app/Solution.h"
#include "platform/engine/Resources.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

/// Launches the level and plays its solution; only the play is timed, not launch and shutdown.
void PlayOnce(int level, benchmark::State& state, double& gameSeconds) {
    const std::filesystem::path save = "/tmp/skewer-bench-levels";
    std::filesystem::remove_all(save);
    Skewer::GameHost::ForgetPreviousRun();
    Skewer::LaunchOptions options;
    options.Headless = true;
    options.DataDir = save;
    options.Level = level;
    Skewer::GameHost host(options);
    if (!host.Boot().Ok()) {
        state.SkipWithError("the game does not boot");
        return;
    }
    Skewer::LevelPlay play(host);
    if (!play.RunToLevelStart(60.0)) {
        state.SkipWithError("no level starts");
        return;
    }
    auto json = host.Engine().Assets().LoadJson(Skewer::SolutionName(play.Scene()));
    auto solution = json ? Skewer::Solution::Parse(*json.Value()) : Skewer::Solution::Parse(nlohmann::json());
    if (!solution) {
        state.SkipWithError(("no solution: " + solution.Error()).c_str());
        return;
    }
    for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
        play.Add(swipe);
    }
    state.ResumeTiming();
    play.PlayUntil(solution->VictoryWithin);
    state.PauseTiming();
    gameSeconds += play.SinceStart();
}

void BM_LevelPlay(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayOnce(static_cast<int>(state.range(0)), state, gameSeconds);
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

} // namespace

// Level 1: the sausage alone; 6: loose boxes; 12: a carrying hook.
BENCHMARK(BM_LevelPlay)->Arg(1)->Arg(6)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
