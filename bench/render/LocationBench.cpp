// Frames per second of the first level in each location at 540×960: its 3D room, shadows, the location's
// grade and the effects, as the game draws them, at the full look (quality 0) and at the lowest level (4);
// the kitchen also at 1080×2400. SKEWER_BENCH_SHOTS=DIR also writes a picture of each location, of a water
// tank in the kitchen and of the win confetti.
#include "FrameTiming.h"
#include "frame/Configs.h"
#include "frame/EngineConstants.h"
#include "persistence/RemoteConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Screen.h"
#include "platform/render/gl/GlRenderSystem.h"
#include "support/TempFolder.h"
#include "visuals/ColorSchemesController.h"
#include "visuals/VFX.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

using namespace Platform;

namespace {

constexpr int LEVEL_001 = EngineConstants::START_LEVEL_INDEX;
constexpr const char* WATER_SCENE = "scenes/visuals/WaterTest.json";

/// The location's room, made active as the scene service does, with a level scene over it.
bool LoadLocation(Engine& engine, LocationType location, int level) {
    Configs::Remote.Get().Data.Locations3D = true;
    Configs::Remote.Get().Data.StartLocation = location;
    SceneManager& scenes = engine.Scenes();
    auto room = scenes.LoadScene(ColorSchemesController::Location3DSceneIndex(location));
    if (!room) {
        return false;
    }
    scenes.SetActiveScene(room.Value());
    return static_cast<bool>(scenes.LoadScene(level));
}

void Shot(GlRenderSystem& gl, const std::string& name) {
    if (const char* folder = std::getenv("SKEWER_BENCH_SHOTS")) {
        (void)gl.Screenshot(std::filesystem::path(folder) / (name + ".png"));
    }
}

/// Arguments: location, quality level, window width and height.
void LocationFrame(benchmark::State& state) {
    const auto location = static_cast<LocationType>(state.range(0));
    const auto quality = static_cast<int>(state.range(1));
    const Testing::TempFolder persistent;
    Engine engine(
        {.DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    auto* gl = engine.AddSystem<GlRenderSystem>(WindowSettings{.Width = static_cast<int>(state.range(2)),
                                                               .Height = static_cast<int>(state.range(3)),
                                                               .VSync = false,
                                                               .Hidden = true});
    if (!gl->Ok() || !LoadLocation(engine, location, LEVEL_001)) {
        state.SkipWithError("no window or no scenes");
        return;
    }
    gl->SetQualityLevel(quality);
    engine.RunFrames(30); // warm up: shaders, uploads, shadows
    const bool phone = state.range(2) == 540;
    if (phone) {
        Shot(*gl, "location-" + std::to_string(state.range(0)) + "-quality-" + std::to_string(quality));
    }
    Bench::TimeFrames(state, engine, *gl, [](int frame) {
        if (frame % 30 == 0) {
            VFX::Emit(VFX::CONFETTI, {0, 1, 0});
            VFX::DeathSplat({-2, 0, 0});
        }
    });
    state.counters["screen_w"] = Screen::Width();
    state.counters["screen_h"] = Screen::Height();
    if (location == LocationType::Kidsroom && phone && quality == 0) {
        VFX::Emit(VFX::CONFETTI, {0, 1.5f, 0});
        engine.RunFrames(20);
        Shot(*gl, "confetti");
    }
}

/// Not timed: the water tank standing on the kitchen table, for a picture.
void WaterShot(benchmark::State& state) {
    const Testing::TempFolder persistent;
    Engine engine(
        {.DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    auto* gl = engine.AddSystem<GlRenderSystem>(WindowSettings{.VSync = false, .Hidden = true});
    auto list = engine.Scenes().BuildList();
    list.push_back({"WaterTest", WATER_SCENE});
    engine.Scenes().SetBuildList(list);
    if (!gl->Ok() || !LoadLocation(engine, LocationType::Kitchen, static_cast<int>(list.size()) - 1)) {
        state.SkipWithError("no window or no water scene");
        return;
    }
    engine.RunFrames(60);
    for (auto _ : state) {
        engine.RunFrames(1);
    }
    Shot(*gl, "water");
}

} // namespace

BENCHMARK(LocationFrame)
    ->ArgNames({"location", "quality", "w", "h"})
    ->ArgsProduct({{1, 2, 3, 4}, {0, 4}, {540}, {960}})
    ->Args({1, 0, 1080, 2400})
    ->Args({1, 4, 1080, 2400})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(WaterShot)->Iterations(1)->Unit(benchmark::kMillisecond);
