// One frame of the engine with 2,000 updating components and 500 routines waiting on game
// time: the cost the engine adds around the game's own callbacks.
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public Platform::Component {
public:
    int Updates = 0;
    int FixedUpdates = 0;
    void Update() override { benchmark::DoNotOptimize(++Updates); }
    void FixedUpdate() override { benchmark::DoNotOptimize(++FixedUpdates); }
};

Platform::Routine WaitLong() {
    for (;;) {
        co_await Platform::WaitForSeconds(1000.0);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    const Testing::TempFolder persistent;
    Platform::Engine engine(Platform::EngineSettings{.PersistentDir = persistent.Path()});
    std::vector<Spinner*> spinners;
    for (int i = 0; i < objects; ++i) {
        spinners.push_back(Platform::GameObject::Create("Spinner")->AddComponent<Spinner>());
    }
    for (int i = 0; i < routines; ++i) {
        spinners[static_cast<size_t>(i % objects)]->StartRoutine(WaitLong());
    }
    engine.RunFrames(2, 0.02);
    for (auto _ : state) {
        engine.RunFrames(1, 0.02); // one fixed step per frame, as in play at normal speed
    }
    // Three callbacks per component per frame: FixedUpdate, Update, LateUpdate.
    const double calls = static_cast<double>(state.iterations()) * objects * 3;
    state.counters["ns_per_callback"] =
        benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames"] = static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Args({2000, 500})->Args({2000, 0})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
