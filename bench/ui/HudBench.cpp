// The in-level HUD over the coin counter, as a level shows them while the sausage is played: one
// frame of the whole UI (screens, buttons, layout, draw list) on the shipped data. Nothing on it
// moves, so this is the UI's cost of every frame of play.
#include "ui/coins/CoinsUI.h"
#include "ui/screens/GameUI.h"

#include "ShippedUi.h"

#include <benchmark/benchmark.h>

namespace {

using Bench::FRAME;

struct HudInPlay : Bench::ShippedUi {

    HudInPlay() {
        UIController::Instance->Get<CoinsUI>()->SetActive(true);
        UIController::Instance->Get<GameUI>()->SetActive(true);
        engine.RunFrames(3, FRAME); // coin pool built, layout settled
    }
};

void BM_HudDuringPlay(benchmark::State& state) {
    HudInPlay hud;
    for (auto _ : state) {
        hud.engine.RunFrames(1, FRAME);
        benchmark::DoNotOptimize(hud.ui->LastDrawList().Commands.size());
    }
}
BENCHMARK(BM_HudDuringPlay)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
