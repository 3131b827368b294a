/*
 * Registers itself as the IBackdropService from Awake until OnDestroy and passes requests for a 3D
 * location on to ColorSchemesController, keeping no state of its own.
 */
#include "visuals/BackdropService.h"

#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "visuals/ColorSchemesController.h"

REGISTER_COMPONENT(BackdropService);

void BackdropService::Awake() {
    Services::Register<IBackdropService>(this);
}

void BackdropService::OnDestroy() {
    Services::Unregister<IBackdropService>(this);
}

std::shared_ptr<Platform::AsyncOperation> BackdropService::TryLoad3DSheme(int& loadedId) {
    return ColorSchemesController::TryLoad3DSheme(loadedId);
}
