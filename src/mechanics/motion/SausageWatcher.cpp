/*
 * Brings the sausage in play to the subclass by two routes, the game service's event and a check
 * in Update. Both end in PlayerInitialized, whose _seen flag stops the check, while the event can
 * still report a later sausage.
 */
#include "mechanics/motion/SausageWatcher.h"

#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "player/PlayerController.h"

void SausageWatcher::Start() {
    _game = Services::Game();
    if (_game != nullptr) {
        _game->PlayerInitialized().Add(this, &SausageWatcher::PlayerInitialized);
    }
}

void SausageWatcher::Update() {
    // On the first frame every Start of the level has run (the mesh bake among them).
    if (!_seen && PlayerController::Instance != nullptr) {
        PlayerInitialized(PlayerController::Instance, PlayerController::Instance->GetBodyCenter());
    }
}

void SausageWatcher::OnDestroy() {
    // The stored pointer is used only while it is still the registered service, as that may have
    // gone first.
    if (_game != nullptr && Services::Game() == _game) {
        _game->PlayerInitialized().Remove(this, &SausageWatcher::PlayerInitialized);
    }
}

void SausageWatcher::PlayerInitialized(PlayerController* player, Platform::Transform* bodyCenter) {
    _seen = true;
    if (player != nullptr) {
        SausageInPlay(*player, bodyCenter);
    }
}

REGISTER_COMPONENT(SausageWatcher);
