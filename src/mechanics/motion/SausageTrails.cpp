#include "mechanics/motion/SausageTrails.h"

#include "frame/IGameService.h"
#include "frame/Services.h"
#include "mechanics/motion/TrailGUID.h"
#include "mechanics/motion/TrailReceiver.h"
#include "platform/engine/TypeRegistry.h"
#include "player/PlayerController.h"

void SausageTrails::Start() {
    _game = Services::Game();
    if (_game != nullptr) {
        _game->PlayerInitialized().Add(this, &SausageTrails::PlayerInitialized);
    }
}

void SausageTrails::Update() {
    // A sausage already in play when the level started is never announced.
    if (!_given && PlayerController::Instance != nullptr) {
        PlayerInitialized(PlayerController::Instance, PlayerController::Instance->GetBodyCenter());
    }
}

void SausageTrails::OnDestroy() {
    if (_game != nullptr && Services::Game() == _game) {
        _game->PlayerInitialized().Remove(this, &SausageTrails::PlayerInitialized);
    }
}

void SausageTrails::PlayerInitialized(PlayerController* player, Platform::Transform* bodyCenter) {
    _given = true;
    Platform::GameObject& root = player->GetGameObject();
    if (root.GetComponent<TrailReceiver>() != nullptr) {
        return;
    }
    auto* receiver = root.AddComponent<TrailReceiver>();
    // The root stays where the level put it; the trails ride on the middle of the body.
    if (bodyCenter != nullptr) {
        receiver->TrailContainer = &bodyCenter->GetGameObject();
        for (const auto& trail : receiver->Trails()) {
            if (trail != nullptr) {
                trail->GetTransform().SetParent(bodyCenter, false);
            }
        }
    }
}

REGISTER_COMPONENT(SausageTrails);
