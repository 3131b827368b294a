/*
 * Passes the player's click, hold and end of click on to the game service. Input that arrives
 * while Blocked is true is dropped, not kept for later.
 */
#include "play/PlayerClickReceiver.h"

#include "frame/IGameCameras.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"

bool PlayerClickReceiver::Blocked() {
    // A missing game service counts as blocked, so the callers can use Services::Game() without a
    // null check of their own.
    if (Services::Game() == nullptr) {
        return true;
    }
    const IGameCameras* cameras = Services::Cameras();
    // Without a camera service there is no transition to wait for.
    return cameras != nullptr && cameras->IsCameraTransition();
}

void PlayerClickReceiver::OnPlayerClick() {
    if (!Blocked()) {
        Services::Game()->PlayerStartedClick();
    }
}

void PlayerClickReceiver::OnPlayerHold() {
    if (!Blocked()) {
        Services::Game()->PlayerHold();
    }
}

void PlayerClickReceiver::OnPlayerEndClick() {
    if (!Blocked()) {
        Services::Game()->PlayerEndedClick();
    }
}

REFLECT_COMPONENT(PlayerClickReceiver) {
    type.Operation("OnPlayerClick", &PlayerClickReceiver::OnPlayerClick)
        .Operation("OnPlayerHold", &PlayerClickReceiver::OnPlayerHold)
        .Operation("OnPlayerEndClick", &PlayerClickReceiver::OnPlayerEndClick);
}
