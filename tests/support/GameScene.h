#pragma once

#include "frame/ISceneService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "persistence/Stored.h"
#include "platform/engine/Engine.h"

#include <string>

namespace Testing {

/// Name of the game scene the scene service has loaded ("" when none). A level with a 3D room is
/// not the active scene (the room is), so tests that wait for a level ask for this instead.
inline std::string GameSceneName() {
    const ISceneService* scenes = Services::Scene();
    Platform::Engine* engine = Platform::Engine::Current();
    if (scenes == nullptr || engine == nullptr) {
        return "";
    }
    const Platform::Scene* scene = engine->Scenes().GetSceneByBuildIndex(scenes->BuildIndex());
    return scene != nullptr ? scene->Name() : "";
}

/// The stored record in memory, the same one the game's services change.
using ::Stored;

/// The UI controller's screen of that type, or null before the UI is up.
template <typename T>
T* Screen() {
    IUIController* ui = Services::UI();
    return ui != nullptr ? ui->Get<T>() : nullptr;
}

} // namespace Testing
