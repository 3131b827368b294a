#include "app/GameApp.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <cstdio>
#include <functional>

namespace Skewer {
namespace {

int CountObjects(const Platform::Engine& engine) {
    int count = 0;
    std::function<void(const Platform::GameObject&)> visit = [&](const Platform::GameObject& object) {
        ++count;
        for (const Platform::Transform* child : object.GetTransform().Children()) {
            visit(child->GetGameObject());
        }
    };
    for (const auto& scene : const_cast<Platform::Engine&>(engine).Scenes().Scenes()) {
        for (const Platform::GameObject* root : scene->RootGameObjects()) {
            visit(*root);
        }
    }
    return count;
}

} // namespace

int GameApp::Run() {
    Platform::Log::SetVerbose(_options.Verbose);
    if (!_options.Headless) {
        // This build has no window yet.
        std::puts("skewer: no window in this build; running headless");
        _options.Headless = true;
    }
    Platform::SystemClock systemClock;
    Platform::EngineSettings settings{.PersistentDir = _options.DataDir, .Seed = _options.Seed};
    if (!_options.AssetsDir.empty()) {
        settings.DataDir = _options.AssetsDir;
    }
    // Headless runs use the manual clock: as fast as the machine goes, the same result every run.
    settings.Clock = _options.Headless ? nullptr : &systemClock;
    Platform::Engine engine(settings);

    if (engine.Scenes().SceneCountInBuildSettings() == 0) {
        Platform::Log::Error("no scenes in " + (settings.DataDir / "scenes/index.json").string());
        return 1;
    }
    auto first = engine.Scenes().LoadScene(0);
    if (!first) {
        Platform::Log::Error(first.Error());
        return 1;
    }
    _report.FirstScene = first.Value()->Name();

    auto done = [&] {
        return engine.QuitRequested() ||
               (_options.Frames && Platform::Time::FrameCount() >= *_options.Frames) ||
               (_options.Seconds && Platform::Time::GameTime() + 1e-9 >= *_options.Seconds);
    };
    if (_options.Headless && !_options.Frames && !_options.Seconds) {
        _options.Seconds = 10.0;
    }
    while (!done()) {
        if (_options.Headless) {
            engine.RunFrames(1, _options.FrameTime);
        } else {
            engine.Tick();
        }
    }
    _report.Frames = Platform::Time::FrameCount();
    _report.GameSeconds = Platform::Time::GameTime();
    _report.ScenesLoaded = engine.Scenes().SceneCount();
    _report.Objects = CountObjects(engine);
    return 0;
}

} // namespace Skewer
