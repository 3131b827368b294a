#include "app/GameApp.h"

#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "app/ScriptedPurchase.h"
#include "app/Solution.h"
#include "bonus/BonusDemo.h"
#include "frame/EngineConstants.h"
#include "frame/ISceneService.h"
#include "frame/Services.h"
#include "persistence/Storage.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderSystem.h"

#include <cstdio>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <optional>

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
    if (_options.Autoplay) {
        return RunLevels();
    }
    if (_options.Headless && !_options.Frames && !_options.Seconds) {
        _options.Seconds = 10.0;
    }
    GameHost host(_options);
    if (Platform::Status booted = host.Boot(); !booted) {
        Platform::Log::Error(booted.Error());
        return 1;
    }
    if (!_options.Headless && !host.Windowed() && !_options.Frames && !_options.Seconds) {
        // No window could open: without one nobody can close the game, so it ends by itself.
        Platform::Log::Warning("no window: the game runs 10 s without drawing, then stops");
        _options.Seconds = 10.0;
    }
    Platform::Engine& engine = host.Engine();
    auto done = [&] {
        return engine.QuitRequested() ||
               (_options.Frames && Platform::Time::FrameCount() >= *_options.Frames) ||
               (_options.Seconds && Platform::Time::GameTime() + 1e-9 >= *_options.Seconds);
    };
    std::optional<BonusDemo> bonus;
    if (!_options.Bonus.empty()) {
        bonus.emplace(_options.Bonus);
    }
    while (!done()) {
        if (bonus) {
            bonus->Frame();
        }
        host.Frame(_options.FrameTime);
    }
    int code = 0;
    if (!_options.Screenshot.empty()) {
        if (Platform::Status shot = host.Renderer().Screenshot(_options.Screenshot); !shot) {
            Platform::Log::Error("screenshot: " + shot.Error());
            code = 1;
        }
    }
    // The game scene, not the engine's active one: a level's 3D room is the active scene.
    const ISceneService* sceneService = Services::Scene();
    const Platform::Scene* active =
        sceneService != nullptr ? engine.Scenes().GetSceneByBuildIndex(sceneService->BuildIndex()) : nullptr;
    if (active == nullptr) {
        active = engine.Scenes().GetActiveScene();
    }
    _report = {Platform::Time::FrameCount(),
               Platform::Time::GameTime(),
               engine.Scenes().SceneCount(),
               CountObjects(engine),
               active != nullptr ? active->Name() : "",
               host.Windowed()};
    return code;
}

int GameApp::RunLevels() {
    _report.Autoplay = true;
    _options.Headless = true;
    // Without --seconds every shipped level is played.
    const double limit = _options.Seconds.value_or(std::numeric_limits<double>::infinity());
    GameHost::ForgetPreviousRun();
    GameHost host(_options);
    if (Platform::Status booted = host.Boot(); !booted) {
        Platform::Log::Error(booted.Error());
        return 1;
    }
    LevelPlay play(host);
    if (!play.RunToLevelStart(60.0)) {
        std::printf("autoplay: no level started\n");
        return 1;
    }
    const int levelCount =
        host.Engine().Scenes().SceneCountInBuildSettings() - EngineConstants::START_LEVEL_INDEX;
    ScriptedPurchase purchase(_options.Buy);
    while (true) {
        if (!AutoplayLevel(host, play)) {
            return 1;
        }
        ++_report.LevelsWon;
        _report.ActiveScene = play.Scene();
        const bool last = play.Level() >= levelCount;
        // Bought on the victory screen, so the next level starts in it.
        if (const std::string bought = purchase.TryNow(); !bought.empty()) {
            std::printf("%s\n", bought.c_str());
        }
        // On through the victory screen's continue, as a player does; it banks the level's coins. The
        // last level continues too, so its line counts the coins it brought, and the run ends as the
        // looped order starts.
        if (!play.ContinueFromVictory(60.0)) {
            PrintLevel(_lastPlayed, Norvo::Storage::Storage::Data().Coins);
            std::printf("autoplay: the victory screen of level %d did not lead on to the next level\n",
                        _lastPlayed.Level);
            return 1;
        }
        PrintLevel(_lastPlayed, Norvo::Storage::Storage::Data().Coins);
        if (last) {
            // Later levels repeat earlier scenes in another order, which their solutions were not
            // found in.
            std::printf("autoplay: every level played\n");
            break;
        }
        if (_report.GameSeconds >= limit) {
            std::printf("autoplay: stopped after level %d: %.0f s of game time reached\n", _lastPlayed.Level,
                        limit);
            break;
        }
    }
    _report.Frames = Platform::Time::FrameCount();
    std::fflush(stdout);
    return 0;
}

bool GameApp::AutoplayLevel(GameHost& host, LevelPlay& play) {
    _lastPlayed = {play.Level(),
                   play.Scene(),
                   LevelPlay::Outcome::Playing,
                   0.0,
                   0,
                   PlayerTemplateName(),
                   Norvo::Storage::Storage::Data().Coins};
    auto json = host.Engine().Assets().LoadJson(SolutionName(play.Scene()));
    if (!json) {
        std::printf("autoplay: level %d (%s): no solution (%s)\n", play.Level(), play.Scene().c_str(),
                    json.Error().c_str());
        return false;
    }
    auto solution = Solution::Parse(*json.Value());
    if (!solution) {
        std::printf("autoplay: level %d (%s): bad solution: %s\n", play.Level(), play.Scene().c_str(),
                    solution.Error().c_str());
        return false;
    }
    for (const SolutionSwipe& swipe : solution->Swipes) {
        play.Add(swipe);
        Platform::Log::Info(fmt::format("  at {:.2f} s: ({:.3f}, {:.3f}) -> ({:.3f}, {:.3f})", swipe.At,
                                        swipe.Down.x, swipe.Down.y, swipe.Up.x, swipe.Up.y));
    }
    // A little past the solution's own limit, so a late win still says how late it was.
    const LevelPlay::Outcome outcome = play.PlayUntil(solution->VictoryWithin + 5.0);
    const double taken = outcome == LevelPlay::Outcome::Playing ? play.SinceStart() : play.EndedAt();
    _lastPlayed.Result = outcome;
    _lastPlayed.GameSeconds = taken;
    _lastPlayed.Swipes = solution->Swipes.size();
    _report.GameSeconds += taken;
    if (outcome != LevelPlay::Outcome::Victory) {
        PrintLevel(_lastPlayed, Norvo::Storage::Storage::Data().Coins);
        return false;
    }
    return true;
}

void GameApp::PrintLevel(const PlayedLevel& level, int coins) const {
    // The gain counts the level's stars, its multiplier and any bonus room on the way out.
    std::printf(
        "autoplay: level %d (%s): %s after %.2f s of game time, %zu swipes, %d coins%s, +%d since the "
        "level started\n",
        level.Level, level.Scene.c_str(), ToString(level.Result), level.GameSeconds, level.Swipes, coins,
        level.Player.empty() ? "" : (", player " + level.Player).c_str(), coins - level.CoinsAtStart);
}

} // namespace Skewer
