// The in-level HUD over the coin counter, as a level shows them while the sausage is played: one
// frame of the whole UI (screens, buttons, layout, draw list) on the shipped data. Nothing on it
// moves, so this is the UI's cost of every frame of play.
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
#include "ui/screens/GameUI.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

constexpr double FRAME = 1.0 / 60.0;

struct HudInPlay {
    Platform::Engine engine{Platform::EngineSettings{.DataDir = SKEWER_DATA_DIR,
                                                     .PersistentDir = "/tmp/skewer-bench-hud",
                                                     .Seed = 1,
                                                     .Clock = nullptr}};
    Platform::UI::UISystem* ui = nullptr;

    HudInPlay() {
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
