// The victory screen with its multiplier sweeping while a burst of 100 coins flies into the counter:
// one frame of the whole UI (screens, flight routine, layout and batching) on the shipped data.
#include "ui/coins/CoinsUI.h"
#include "ui/screens/VictoryUI.h"

#include "ShippedUi.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int BURST = 100;
using Bench::FRAME;

struct VictoryScreen : Bench::ShippedUi {
    CoinsUI* counter = nullptr;

    VictoryScreen() {
        UIController::Instance->Get<VictoryUI>()->SetActive(true);
        counter = UIController::Instance->Get<CoinsUI>();
        counter->SetActive(true);
        engine.RunFrames(3, FRAME); // pool built, bar measured
    }
    /// One frame with the batching a renderer would ask for.
    void Frame() {
        engine.RunFrames(1, FRAME);
        benchmark::DoNotOptimize(ui->LastDrawList().Commands.size());
    }
    void Launch() {
        counter->SpawnCoins(glm::vec2(540.0f, 960.0f), BURST,
                            SpawnCoinsData(1.0f, 1, 200.0f, 600.0f, 0.4f, 0.05f, false));
    }
};

void BM_VictoryWithCoinsInFlight(benchmark::State& state) {
    VictoryScreen screen;
    screen.Launch();
    int frames = 0;
    for (auto _ : state) {
        screen.Frame();
        if (++frames % 600 == 0) {
            screen.Launch(); // a slow flight lasts 20 s; keep one burst in the air
        }
    }
}
BENCHMARK(BM_VictoryWithCoinsInFlight)->Unit(benchmark::kMicrosecond);

void BM_VictoryAlone(benchmark::State& state) {
    VictoryScreen screen;
    for (auto _ : state) {
        screen.Frame();
    }
}
BENCHMARK(BM_VictoryAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
