#pragma once

#include "app/CommandLine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Result.h"

#include <memory>

namespace Platform {
class LocalPublisherSdk;
class InputSystem;
class RenderSystem;
namespace UI {
class UISystem;
}
} // namespace Platform

namespace Skewer {

/// The running game: an engine with every platform system, the local SDKs and the first scene.
/// The executable runs its frames; integration tests drive it the same way, headless.
class GameHost {
public:
    explicit GameHost(const LaunchOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Opens the bootstrap scene and the persistent scenes, as a launch does; stores the level
    /// asked for first.
    Platform::Status Boot();

    [[nodiscard]] Platform::Engine& Engine() { return *_engine; }
    /// True when frames are drawn to a window.
    [[nodiscard]] bool Windowed() const;
    [[nodiscard]] Platform::InputSystem& Input() { return *_input; }
    [[nodiscard]] Platform::RenderSystem& Renderer() { return *_renderer; }
    /// Headless and scripted runs step a manual clock by a fixed frame time.
    [[nodiscard]] bool FixedFrames() const;
    /// One frame: the manual clock steps frameSeconds for fixed frames, the real clock runs otherwise.
    void Frame(double frameSeconds);
    /// Drops the game-wide state a finished host leaves behind, so the next one starts as a new launch.
    static void ForgetPreviousRun();

private:
    void AddRenderer(bool headless);

    LaunchOptions _options;
    Platform::SystemClock _systemClock;
    std::unique_ptr<Platform::Engine> _engine;
    std::unique_ptr<Platform::LocalPublisherSdk> _publisher;
    Platform::InputSystem* _input = nullptr;
    Platform::RenderSystem* _renderer = nullptr;
    Platform::UI::UISystem* _ui = nullptr;
};

} // namespace Skewer
