#include "app/GameApp.h"

#include "app/GameHost.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderSystem.h"

#include <cstdio>
#include <functional>

namespace Skewer {
namespace {

int CountObjects(Platform::Engine& engine) {
    int count = 0;
    std::function<void(const Platform::GameObject&)> visit = [&](const Platform::GameObject& object) {
        ++count;
        for (const Platform::Transform* child : object.GetTransform().Children()) {
            visit(child->GetGameObject());
        }
    };
    for (const auto& scene : engine.Scenes().Scenes()) {
        for (const Platform::GameObject* root : scene->RootGameObjects()) {
            visit(*root);
        }
    }
    return count;
}

} // namespace

int GameApp::Run() {
    Platform::Log::SetVerbose(_options.Verbose);
    if (_options.Headless && !_options.Frames && !_options.Seconds) {
        _options.Seconds = 10.0;
    }
    GameHost host(_options);
    if (Platform::Status booted = host.Boot(); !booted) {
        Platform::Log::Error(booted.Error());
        return 1;
    }
    Platform::Engine& engine = host.Engine();
    auto done = [&] {
        return engine.QuitRequested() ||
               (_options.Frames && Platform::Time::FrameCount() >= *_options.Frames) ||
               (_options.Seconds && Platform::Time::GameTime() + 1e-9 >= *_options.Seconds);
    };
    while (!done()) {
        host.Frame(_options.FrameTime);
    }
    int code = 0;
    if (!_options.Screenshot.empty()) {
        if (Platform::Status shot = host.Renderer().Screenshot(_options.Screenshot); !shot) {
            Platform::Log::Error("screenshot: " + shot.Error());
            code = 1;
        }
    }
    const Platform::Scene* active = engine.Scenes().GetActiveScene();
    _report = {Platform::Time::FrameCount(),
               Platform::Time::GameTime(),
               engine.Scenes().SceneCount(),
               CountObjects(engine),
               active != nullptr ? active->Name() : "",
               host.Windowed()};
    return code;
}

} // namespace Skewer
