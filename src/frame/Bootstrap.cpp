/*
 * Runs the start-up as one coroutine: load the splash scene, hold it for at least a second and
 * until the remote service is ready, fill the bar, then hand over to the level scene. Victories
 * arrive separately as game events and advance the stored level, which the start-up reads to
 * choose that scene. A missing splash screen is logged and passed over, while a missing scene
 * service is waited for.
 */
#include "frame/Bootstrap.h"

#include "frame/ChannelHooks.h"
#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "frame/ILevelsService.h"
#include "frame/IRemoteService.h"
#include "frame/ISceneService.h"
#include "frame/Saturating.h"
#include "frame/Services.h"
#include "frame/SplashUI.h"
#include "persistence/Storage.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>

namespace {

constexpr float RAMP_SPEED = 0.5f; ///< Ramp units per second: 0.5 to 1 takes two seconds.

void SetProgress(float progress) {
    if (SplashUI::Instance != nullptr) {
        SplashUI::Instance->SetProgress(progress);
    }
}

void SetSplashActive(bool active) {
    if (SplashUI::Instance != nullptr) {
        SplashUI::Instance->SetObjectsActive(active);
    }
}

bool RemoteInited() {
    // The service is looked up on every call, so one registered late is still noticed; until then
    // the answer is not ready.
    const IRemoteService* remote = Services::Remote();
    return remote != nullptr && remote->Inited();
}

} // namespace

void Bootstrap::Awake() {
    GameEventsListener::Awake();
    Instance = this;
    Services::Register<IBootstrap>(this);
}

void Bootstrap::Start() {
    StartRoutine(SplashRoutine());
}

void Bootstrap::OnDestroy() {
    GameEventsListener::OnDestroy();
    // Only reached when the whole run ends; a dangling bootstrap must not outlive it.
    if (Instance == this) {
        Instance = nullptr;
    }
    Services::Unregister<IBootstrap>(this);
}

void Bootstrap::GameVictoryEvent(bool) {
    StorageData& stored = Norvo::Storage::Storage::Data();
    stored.Level = Saturating::Add(stored.Level, 1);
    Norvo::Storage::Storage::Save();
}

Platform::Routine Bootstrap::SplashRoutine() {
    if (Services::Scene() == nullptr) {
        // The services scene is meant to be loaded by now; wait for it rather than fail.
        Debug::LogWarning("splash: no scene service yet; waiting for the services scene");
        co_await Platform::WaitUntil([] { return Services::Scene() != nullptr; });
    }
    co_await Services::Scene()->LoadScene(EngineConstants::SPLASH_LEVEL_INDEX, false, false);
    if (SplashUI::Instance == nullptr) {
        Debug::LogWarning("splash: the splash scene has no splash screen; loading goes on without it");
    }
    SetProgress(0.0f);
    SetSplashActive(true);
    // The second is waited out before the remote service is asked, so the splash stays up that
    // long even when the service is ready at once.
    co_await Platform::WaitForSeconds(1.0);
    co_await Platform::WaitWhile([] { return !RemoteInited(); });

    SetProgress(0.5f);
    float t = 0.0f;
    do {
        // After one second t is 0.5 and the bar stands at 0.75. The clamp keeps a long last frame
        // from pushing the bar past 1, and the wait that follows leaves the full bar up for a
        // frame before the splash is hidden.
        t += Platform::Time::DeltaTime() * RAMP_SPEED;
        SetProgress(0.5f + 0.5f * std::min(t, 1.0f));
        co_await Platform::NextFrame();
    } while (t < 1.0f);

    SetSplashActive(false);
    LoadPlayerLevel();
}

void Bootstrap::LoadPlayerLevel() {
    ILevelsService* levels = Services::Levels();
    ISceneService* scene = Services::Scene();
    if (levels == nullptr || scene == nullptr) {
        Debug::LogError("start-up: no levels service or scene service; the first level cannot be loaded");
    } else {
        int cyclesCount = 0;
        int notUsingLevels = 0;
        // The two counts are outputs the call requires, and nothing here uses them. The returned
        // index counts from the first level, so START_LEVEL_INDEX is added to get the scene index.
        const int k =
            levels->GetLevelIndex(Norvo::Storage::Storage::Data().Level, cyclesCount, notUsingLevels);
        StartRoutine(scene->LoadScene(k + EngineConstants::START_LEVEL_INDEX, true, false));
    }
    // These calls run even when the services were missing, and they do not wait for the level
    // scene to finish loading.
    ChannelHooks::CallCreateAd("banner", 0);
    ChannelHooks::CallEvent("app_home_show");
    ChannelHooks::CallSetIsGame(true);
}

REFLECT_COMPONENT(Bootstrap) {
    type.Base<GameEventsListener>();
}
