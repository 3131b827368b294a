// The navigation mesh of a shipped bot level (Level 051: the table, a wall and the fork) built
// again from its colliders, and one path query round the wall, on one core.
#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "mechanics/motion/NavigationService.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int BOT_LEVEL = 13; // Level 051 in the shipped order

/// The game booted headless into the bot level, kept for every benchmark of the run.
struct BotLevel {
    Testing::TempFolder save;
    std::unique_ptr<Skewer::GameHost> host;
    std::unique_ptr<Skewer::LevelPlay> play;
    bool ready = false;

    BotLevel() {
        Skewer::GameHost::ForgetPreviousRun();
        Skewer::LaunchOptions options;
        options.Headless = true;
        options.DataDir = save.Path();
        options.FlushSaves = false;
        options.Level = BOT_LEVEL;
        host = std::make_unique<Skewer::GameHost>(options);
        ready = host->Boot().Ok();
        if (ready) {
            play = std::make_unique<Skewer::LevelPlay>(*host);
            ready = play->RunToLevelStart(60.0) && NavigationService::Instance != nullptr &&
                    NavigationService::Instance->Surface() != nullptr;
        }
    }
};

BotLevel& Level() {
    static BotLevel level;
    return level;
}

void BM_BuildLevelMesh(benchmark::State& state) {
    if (!Level().ready) {
        state.SkipWithError("the bot level does not start with a baked mesh");
        return;
    }
    Platform::NavMeshSurface& surface = *NavigationService::Instance->Surface();
    for (auto _ : state) {
        benchmark::DoNotOptimize(surface.BuildNavMesh());
    }
}
BENCHMARK(BM_BuildLevelMesh)->Unit(benchmark::kMillisecond);

void BM_PathRoundTheWall(benchmark::State& state) {
    if (!Level().ready) {
        state.SkipWithError("the bot level does not start with a baked mesh");
        return;
    }
    Platform::NavMeshPath path;
    for (auto _ : state) {
        Platform::NavMesh::CalculatePath({-3, -1, 0}, {3, -1, 0}, Platform::NavMesh::ALL_AREAS, path);
        benchmark::DoNotOptimize(path.Corners().data());
    }
    if (path.Status() != Platform::NavMeshPathStatus::PathComplete || path.Corners().size() < 3) {
        state.SkipWithError("the path does not go round the wall");
    }
}
BENCHMARK(BM_PathRoundTheWall)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
