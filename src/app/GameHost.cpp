#include "app/GameHost.h"

#include "app/LevelDressing.h"
#include "frame/ChannelHooks.h"
#include "frame/Configs.h"
#include "frame/RuntimeInit.h"
#include "frame/ServicesEvents.h"
#include "integration/ChannelShellSettings.h"
#include "integration/SDKUseUI.h"
#include "integration/SdkController.h"
#include "integration/StartupHooks.h"
#include "localisation/ForbiddenWords.h"
#include "localisation/LocalisationSingleton.h"
#include "persistence/Storage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SystemLog.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchScript.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlRenderSystem.h"
#include "platform/sdk/LocalPublisherSdk.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/ui/GlUIRenderer.h"
#include "platform/ui/UISystem.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Skewer {
namespace {

// The publisher knows the game by this id; it lives in settings, not in the code.
std::string PublisherAppKey(Platform::Resources& resources) {
    auto settings = resources.LoadJson("config/PublisherSettings");
    if (!settings || !settings.Value()->is_object()) {
        return "local";
    }
    return settings.Value()->value("AppKey", "local");
}

Platform::ChannelSettings ChannelSettingsFor(Platform::Resources& resources, const std::string& ads,
                                             const std::string& channel) {
    auto loaded = Platform::ChannelSettings::Load(resources);
    Platform::ChannelSettings settings;
    if (loaded) {
        settings = loaded.Value();
    } else {
        Platform::Log::Error(loaded.Error());
    }
    if (auto mode = Platform::ParseAdMode(ads)) {
        settings.Ads = *mode;
    }
    if (!channel.empty()) {
        settings.ChannelName = channel;
    }
    return settings;
}

/// An asked-for size opens as it is; otherwise a phone's portrait shape, shrunk to fit the display.
Platform::WindowSettings WindowSettingsFor(const LaunchOptions& options) {
    Platform::WindowSettings settings;
    if (options.WindowSize) {
        settings.Width = options.WindowSize->first;
        settings.Height = options.WindowSize->second;
    } else {
        settings.FitDisplay = true;
    }
    return settings;
}

} // namespace

GameHost::GameHost(const LaunchOptions& options) : _options(options) {
    Platform::SystemLog::RouteSdl();
    if (_options.Headless) {
        // The same mixing code runs without a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    Platform::EngineSettings settings{.PersistentDir = _options.DataDir, .Seed = _options.Seed};
    if (!_options.AssetsDir.empty()) {
        settings.DataDir = _options.AssetsDir;
    }
    // Headless and scripted runs use the manual clock: the same result every run, and a scripted
    // run in a window plays exactly as it does headless.
    settings.Clock = FixedFrames() ? nullptr : &_systemClock;
    _engine = std::make_unique<Platform::Engine>(settings);
    _engine->Persistent().SetFlushWrites(_options.FlushSaves);

    _input = _engine->AddSystem<Platform::InputSystem>(!_options.Headless);
    _ui = _engine->AddSystem<Platform::UI::UISystem>();
    AddRenderer(_options.Headless);
    if (Windowed()) {
        // The UI's GL pass needs the window's context, so it comes after the renderer.
        _ui->SetRenderer(std::make_unique<Platform::UI::GlUIRenderer>());
    }
    _engine->AddSystem<Platform::AudioSystem>();
    _engine->AddSystem<Platform::PhysicsWorld>();
    _engine->AddSystem<Platform::LocalChannelSdk>(
        ChannelSettingsFor(_engine->Assets(), _options.Ads, _options.Channel));
    ChannelShellSettings::Reset();
    if (!_options.Channel.empty()) {
        std::printf("skewer: %s\n", SDKUseUI::SwitchesLine().c_str());
    }
    // A new engine may read another data folder: the language's texts are loaded afresh.
    Norvo::Localisation::LocalisationSingleton::Reset();
    Norvo::Localisation::LocalisationSingleton::SetLanguageOverride(
        Norvo::Localisation::LanguageByName(_options.Language));
    ForbiddenWords::Reset();

    _publisher = std::make_unique<Platform::LocalPublisherSdk>(
        Platform::LocalPublisherSettings{.RemoteConfigDir = _options.RemoteConfigDir});
    Platform::IPublisherSdk::SetCurrent(_publisher.get());
    _publisher->Initialize({PublisherAppKey(_engine->Assets())});

    if (!_options.Script.empty()) {
        auto script = Platform::TouchScript::LoadFile(_options.Script.string());
        if (script) {
            _input->SetScript(std::move(script).Value());
        } else {
            Platform::Log::Error(script.Error());
        }
    }
}

GameHost::~GameHost() {
    // The UI's GL objects go while the window's context still exists.
    _ui->SetRenderer(nullptr);
    _engine.reset();
    ChannelHooks::Clear();
    if (Platform::IPublisherSdk::Current() == _publisher.get()) {
        Platform::IPublisherSdk::SetCurrent(nullptr);
    }
}

void GameHost::AddRenderer(bool headless) {
    if (!headless) {
        auto* gl = _engine->AddSystem<Platform::GlRenderSystem>(WindowSettingsFor(_options));
        if (gl->Ok()) {
            // A real-time run trades look for frame rate on a slow machine; scripted runs and
            // screenshots keep the full look.
            gl->SetAdaptiveQuality(!FixedFrames() && _options.Screenshot.empty());
            _renderer = gl;
            return;
        }
        Platform::Log::Warning("no window (" + gl->Error() + "); the game runs without drawing");
        _engine->RemoveSystem(gl);
    }
    _renderer = _engine->AddSystem<Platform::NullRenderSystem>();
}

bool GameHost::Windowed() const {
    return !_renderer->IsHeadless();
}

Platform::Status GameHost::Boot() {
    Platform::SceneManager& scenes = _engine->Scenes();
    if (scenes.SceneCountInBuildSettings() == 0) {
        return Platform::Status::Fail("no scenes in the scene list (scenes/index.json)");
    }
    if (_options.Level) {
        Norvo::Storage::Storage::Data().Level = *_options.Level;
        Norvo::Storage::Storage::Save();
    }
    if (_options.Coins) {
        Norvo::Storage::Storage::Data().Coins = *_options.Coins;
        Norvo::Storage::Storage::Save();
    }
    InstallStartupHooks();
    LevelDressing::Install(scenes);
    // The services and the screens exist before the bootstrap starts its splash routine.
    RuntimeInit::Init();
    auto first = scenes.LoadScene(0);
    if (!first) {
        return Platform::Status::Fail(first.Error());
    }
    scenes.SetActiveScene(first.Value());
    return {};
}

void GameHost::ForgetPreviousRun() {
    ServicesEvents::ClearAll();
    Configs::ResetAll();
    Norvo::Storage::Storage::Forget();
    Norvo::Storage::Storage::UsePersistentData(nullptr);
    Platform::Input::State().Reset();
    SdkController::Reset();
}

bool GameHost::FixedFrames() const {
    return _options.Headless || !_options.Script.empty();
}

void GameHost::Frame(double frameSeconds) {
    if (FixedFrames()) {
        _engine->RunFrames(1, frameSeconds);
        return;
    }
    const double started = _systemClock.Now();
    _engine->Tick();
    // The game's frame rate caps the loop; without a window there is no vsync either.
    const int target = _engine->TargetFrameRate();
    const double period = target > 0 ? 1.0 / target : (Windowed() ? 0.0 : frameSeconds);
    const double left = period - (_systemClock.Now() - started);
    if (left > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

} // namespace Skewer
