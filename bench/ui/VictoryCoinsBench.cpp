// The victory screen with its multiplier sweeping while a burst of 100 coins flies into the counter:
// one frame of the whole UI (screens, flight routine, layout and batching) on the shipped data.
#include "frame/Configs.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/ui/UISystem.h"
#include "ui/UIController.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/VictoryUI.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr int BURST = 100;
constexpr double FRAME = 1.0 / 60.0;

struct VictoryScreen {
    Platform::Engine engine{Platform::EngineSettings{.DataDir = SKEWER_DATA_DIR,
                                                     .PersistentDir = "/tmp/skewer-bench-victory",
                                                     .Seed = 1,
                                                     .Clock = nullptr}};
    CoinsUI* counter = nullptr;
    Platform::UI::UISystem* ui = nullptr;

    VictoryScreen() {
        Norvo::Storage::Storage::Forget();
        Configs::ResetAll();
        ui = engine.AddSystem<Platform::UI::UISystem>();
        ui->SetScreenSize({1080.0f, 1920.0f});
        Platform::ChannelSdk::Use(engine.AddSystem<Platform::LocalChannelSdk>());
        Platform::Scene* scene = engine.Scenes().CreateScene("UI");
        engine.Scenes().SetActiveScene(scene);
        auto document = engine.Assets().LoadJson("ui/UIRoot.json");
        Platform::ObjectLoader loader(engine.Assets());
        if (!document || !loader.LoadObject(*document.Value(), "ui/UIRoot.json", *scene)) {
            std::abort();
        }
        engine.RunFrames(1, FRAME);
        UIController::Instance->HideAll();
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
