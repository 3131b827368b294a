/*
 * Replaces the current game scene in one coroutine, LoadScene, which awaits its helpers in turn:
 * curtain down, game shut down, old scenes unloaded, new scene loaded, listeners told, curtain up.
 * The value -1 means "no scene" in both _currentBuildIndex and Loaded3DSchemeIndex, and
 * UnloadRoutine depends on it. Failed loads end in FailLoad, which compares _loadsStarted to see
 * whether a newer load has taken over the curtain.
 */
#include "frame/SceneService.h"

#include "frame/Bootstrap.h"
#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "frame/IBackdropService.h"
#include "frame/IGameService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace {

constexpr float CURTAIN_SECONDS = 0.25f;
constexpr int SETTLE_FIXED_STEPS = 10;

Platform::SceneManager& Scenes() {
    return Platform::Engine::Current()->Scenes();
}

} // namespace

REGISTER_COMPONENT(SceneService);

int SceneService::ScenesCount() {
    return Scenes().SceneCountInBuildSettings();
}

void SceneService::Awake() {
    Instance = this;
    Services::Register<ISceneService>(this);
}

void SceneService::Start() {
    if (Bootstrap::Instance != nullptr) {
        return;
    }
    _currentBuildIndex = ActiveSceneBuildIndex();
    // Raised here because LoadScene, which otherwise raises it, did not bring this scene in.
    ServicesEvents::SceneLoaded();
}

void SceneService::OnDestroy() {
    // A newer instance may have taken the slot already; it must not be cleared by the old one.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<ISceneService>(this);
}

int SceneService::ActiveSceneBuildIndex() const {
    const Platform::Scene* active = Scenes().GetActiveScene();
    return active != nullptr ? active->BuildIndex() : -1;
}

void SceneService::BeginLoadScene(int buildIndex, bool init) {
    StartRoutine(LoadScene(buildIndex, init, false));
}

void SceneService::UnloadCurrentScene() {
    StartRoutine(UnloadRoutine());
}

Platform::Routine SceneService::ShowCurtain(bool show) {
    IUIController* ui = Services::UI();
    ITransitionController* curtain = ui != nullptr ? ui->Transition() : nullptr;
    if (curtain != nullptr) {
        co_await curtain->Show(show, CURTAIN_SECONDS);
    }
}

Platform::Routine SceneService::LoadScene(int buildIndex, bool init, bool isRestart) {
    // Counted before the first wait, so FailLoad can notice a load begun by one of its listeners.
    ++_loadsStarted;
    co_await ShowCurtain(true);
    // The game shuts down behind the closed curtain and before the unload, while the old scene's
    // objects still exist.
    if (IGameService* game = Services::Game()) {
        game->DeInit();
    }
    co_await UnloadRoutine();
    // Checked after the unload, so a bad index also leaves no scene current. With 5 scenes, 0 to 4
    // pass, while -1 and 5 end in FailLoad.
    if (buildIndex < 0 || buildIndex >= ScenesCount()) {
        Debug::LogError("scene " + std::to_string(buildIndex) + " is not in the scene list; nothing loaded");
        co_await FailLoad(buildIndex);
        co_return;
    }

    bool with3D = false;
    IBackdropService* backdrops = Services::Backdrop();
    if (buildIndex >= EngineConstants::START_LEVEL_INDEX && backdrops != nullptr) {
        if (auto backdrop = backdrops->TryLoad3DSheme(Loaded3DSchemeIndex)) {
            with3D = true;
            co_await backdrop;
            if (backdrop->Failed()) {
                // A broken backdrop leaves the level in its 2D dressing.
                with3D = false;
                // Back to -1, so the next UnloadRoutine does not try to unload a backdrop that
                // never loaded.
                Loaded3DSchemeIndex = -1;
            } else {
                // The backdrop stays the active scene even after the level loads, so
                // ActiveSceneBuildIndex and BuildIndex then differ.
                Scenes().SetActiveScene(backdrop->GetScene());
            }
        }
    }

    _isRestart = isRestart;
    // A scene that failed once is not read again: its file was named then, and a looping level
    // order would name it at every pass.
    auto load = _broken.contains(buildIndex) ? nullptr : Scenes().LoadSceneAsync(buildIndex);
    if (load) {
        co_await load;
    }
    if (!load || load->Failed()) {
        // A scene that cannot be loaded (broken data) is treated like one outside the list.
        if (_broken.insert(buildIndex).second) {
            Debug::LogWarning("scene " + std::to_string(buildIndex) +
                              " did not load; it is left out for this run");
        }
        co_await FailLoad(buildIndex);
        co_return;
    }
    if (!with3D) {
        Scenes().SetActiveScene(load->GetScene());
    }
    // Set before the event, so a listener that asks for BuildIndex gets the new scene; the game's
    // Init follows after the listeners.
    _currentBuildIndex = buildIndex;
    ServicesEvents::SceneLoaded();
    if (init) {
        if (IGameService* game = Services::Game()) {
            game->Init();
        }
    }
    // Ten physics steps pass behind the curtain before the scene is shown.
    co_await Platform::WaitForFixedSteps(SETTLE_FIXED_STEPS);
    co_await ShowCurtain(false);
}

Platform::Routine SceneService::FailLoad(int buildIndex) {
    // Taken before the event: if it reads 3 and a listener's load raises the counter to 4, lifting
    // the curtain is left to that load.
    const int loadsBefore = _loadsStarted;
    ServicesEvents::SceneLoadFailed(buildIndex);
    // A load started by a listener keeps the curtain down until its own scene is in.
    if (_loadsStarted == loadsBefore) {
        co_await ShowCurtain(false);
    }
}

Platform::Routine SceneService::UnloadScene(int index) {
    Platform::Scene* scene = Scenes().GetSceneByBuildIndex(index);
    if (scene == nullptr) {
        co_return;
    }
    auto unload = Scenes().UnloadSceneAsync(scene);
    co_await unload;
}

Platform::Routine SceneService::UnloadRoutine() {
    // Each index returns to -1 once its scene is gone, so a second call finds nothing to unload.
    if (Loaded3DSchemeIndex != -1) {
        co_await UnloadScene(Loaded3DSchemeIndex);
        Loaded3DSchemeIndex = -1;
    }
    if (_currentBuildIndex != -1) {
        co_await UnloadScene(_currentBuildIndex);
        _currentBuildIndex = -1;
    }
}
