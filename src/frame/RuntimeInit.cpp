#include "frame/RuntimeInit.h"

#include "frame/Debug.h"
#include "frame/EngineConstants.h"
#include "platform/engine/Engine.h"

void RuntimeInit::Init() {
    Platform::SceneManager& scenes = Platform::Engine::Current()->Scenes();
    for (int index : {EngineConstants::SERVICES_LEVEL_INDEX, EngineConstants::UI_LEVEL_INDEX}) {
        if (scenes.GetSceneByBuildIndex(index) != nullptr) {
            continue;
        }
        // Loaded at once, so the services have registered before the splash routine asks for them.
        auto loaded = scenes.LoadScene(index);
        if (!loaded) {
            Debug::LogError("start-up: scene " + std::to_string(index) +
                            " cannot be loaded: " + loaded.Error());
        }
    }
}
