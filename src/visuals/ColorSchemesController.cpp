#include "visuals/ColorSchemesController.h"

#include "frame/Configs.h"
#include "frame/EngineConstants.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "persistence/RemoteConfig.h"
#include "platform/engine/Engine.h"

LocationType ColorSchemesController::GetLocation() {
    IGameService* game = Services::Game();
    const LocationType stored = game != nullptr ? game->Location() : LocationType::None;
    if (stored != LocationType::None) {
        return stored;
    }
    const LocationType start = Configs::Remote.Get().Data.StartLocation;
    if (game != nullptr) {
        game->SetLocation(start);
    }
    return start;
}

int ColorSchemesController::Location3DSceneIndex(LocationType location) {
    switch (location) {
    case LocationType::Kitchen:
        return EngineConstants::LIGHT_LOCATION_INDEX;
    case LocationType::Bedroom:
        return EngineConstants::BLUE_LOCATION_INDEX;
    case LocationType::Garage:
        return EngineConstants::BIEGE_LOCATION_INDEX;
    case LocationType::Kidsroom:
        return EngineConstants::PURPLE_LOCATION_INDEX;
    default:
        return -1;
    }
}

std::shared_ptr<Platform::AsyncOperation> ColorSchemesController::TryLoad3DSheme(int& loadedId) {
    loadedId = -1;
    if (!Configs::Remote.Get().Data.Locations3D) {
        return nullptr;
    }
    const int index = Location3DSceneIndex(GetLocation());
    if (index < 0) {
        return nullptr;
    }
    loadedId = index;
    return Platform::Engine::Current()->Scenes().LoadSceneAsync(index);
}
