#include "integration/MiniAdObj.h"

#include "frame/IGameService.h"
#include "frame/Services.h"
#include "integration/SdkController.h"
#include "platform/engine/TypeRegistry.h"

void MiniAdObj::OnEnable() {
    // Without a game service the level is unknown, and the first level never shows this advert.
    const IGameService* game = Services::Game();
    if (game != nullptr && game->Level() != 1) {
        SdkController::OpenYsAdWhenRead(true);
    }
}

void MiniAdObj::OnDisable() {
    SdkController::OpenYsAdWhenRead(false);
}

REGISTER_COMPONENT(MiniAdObj);
