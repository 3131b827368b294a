/*
 * Runs one scene load at a time and turns two game-wide events into one answer for the caller.
 * Start stores the callbacks and subscribes before the load begins. The matching event drops both
 * listeners, then runs its callback, while events for other scenes are ignored.
 */
#include "bonus/BonusSceneLoad.h"

#include "frame/Debug.h"
#include "frame/ISceneService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"

bool BonusSceneLoad::Start(std::function<void()> onLoaded, std::function<void()> onBroken) {
    ISceneService* scenes = Services::Scene();
    if (scenes == nullptr) {
        Debug::LogWarning("no scene service to open the " + _what + " in; going on");
        return false;
    }
    // Drops the listeners of an earlier Start, so one event cannot report twice.
    Stop();
    _onLoaded = std::move(onLoaded);
    _onBroken = std::move(onBroken);
    if (IUIController* ui = Services::UI()) {
        ui->HideAll();
    }
    _loadedId = ServicesEvents::OnSceneLoaded.Add([this] { OnLoaded(); });
    _failedId = ServicesEvents::OnSceneLoadFailed.Add([this](int buildIndex) { OnFailed(buildIndex); });
    scenes->BeginLoadScene(_buildIndex, false);
    return true;
}

void BonusSceneLoad::OnLoaded() {
    if (const ISceneService* scenes = Services::Scene();
        scenes != nullptr && scenes->BuildIndex() != _buildIndex) {
        return; // another scene came in first; ours is still on its way
    }
    Stop();
    // Moved out first, so the callback may call Start again without replacing the function that is
    // running.
    if (auto loaded = std::exchange(_onLoaded, nullptr)) {
        loaded();
    }
}

void BonusSceneLoad::OnFailed(int buildIndex) {
    if (buildIndex != _buildIndex) {
        return;
    }
    Stop();
    Debug::LogWarning("the " + _what + " did not load; it is left out for this run");
    if (auto broken = std::exchange(_onBroken, nullptr)) {
        broken();
    }
}

void BonusSceneLoad::Stop() {
    ServicesEvents::OnSceneLoaded.Remove(_loadedId);
    ServicesEvents::OnSceneLoadFailed.Remove(_failedId);
    _loadedId = -1;
    _failedId = -1;
}
