/*
 * Passes the player's size changes on to two events that level objects can hook. Start waits for
 * the game service to announce the player; PlayerReady then swaps that subscription for one on the
 * player's own size event. A listener id of 0 means not subscribed.
 */
#include "mechanics/OnSizeChangedObject.h"

#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "player/PlayerController.h"

void OnSizeChangedObject::Start() {
    if (IGameService* game = Services::Game()) {
        _initializedListener = game->PlayerInitialized().Add(this, &OnSizeChangedObject::PlayerReady);
    }
}

void OnSizeChangedObject::OnDestroy() {
    if (IGameService* game = Services::Game(); game != nullptr && _initializedListener != 0) {
        game->PlayerInitialized().Remove(_initializedListener);
    }
    // The stored pointer is followed only while it still equals the current Instance, so a player
    // that has been replaced is not touched.
    if (_player != nullptr && _player == PlayerController::Instance && _sizeListener != 0) {
        _player->OnSizeChanged.Remove(_sizeListener);
    }
}

void OnSizeChangedObject::PlayerReady(PlayerController* player, Platform::Transform* /*centre*/) {
    if (IGameService* game = Services::Game()) {
        game->PlayerInitialized().Remove(_initializedListener);
    }
    _initializedListener = 0;
    if (player != nullptr) {
        _player = player;
        _sizeListener = player->OnSizeChanged.Add(this, &OnSizeChangedObject::SizeChanged);
    }
}

void OnSizeChangedObject::SizeChanged(SizeType size) {
    // Every size other than Default raises OnReduseSize.
    if (size == SizeType::Default) {
        OnDefaultSize.Invoke();
    } else {
        OnReduseSize.Invoke();
    }
}

REFLECT_COMPONENT(OnSizeChangedObject) {
    type.Field("OnDefaultSize", &OnSizeChangedObject::OnDefaultSize)
        .Field("OnReduseSize", &OnSizeChangedObject::OnReduseSize);
}
