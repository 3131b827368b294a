#include "mechanics/motion/ChaseSausage.h"

#include "frame/IGameService.h"
#include "frame/Services.h"
#include "mechanics/motion/NavigationAgentBase.h"
#include "platform/engine/TypeRegistry.h"
#include "player/PlayerController.h"

void ChaseSausage::Start() {
    // The level's own sausage is replaced by the equipped skin when the level starts: the chase
    // follows the one announced then.
    _game = Services::Game();
    if (_game != nullptr) {
        _game->PlayerInitialized().Add(this, &ChaseSausage::PlayerInitialized);
    }
}

void ChaseSausage::Update() {
    // Without an announcement (the sausage was in play before), the chase begins on the first
    // frame, once the level's mesh is baked.
    if (!_chasing && PlayerController::Instance != nullptr) {
        PlayerInitialized(PlayerController::Instance, PlayerController::Instance->GetBodyCenter());
    }
}

void ChaseSausage::OnDestroy() {
    if (_game != nullptr && Services::Game() == _game) {
        _game->PlayerInitialized().Remove(this, &ChaseSausage::PlayerInitialized);
    }
}

void ChaseSausage::PlayerInitialized(PlayerController*, Platform::Transform* bodyCenter) {
    if (auto* agent = GetComponent<NavigationAgentBase>(); agent != nullptr && bodyCenter != nullptr) {
        agent->GoTo(&bodyCenter->GetGameObject(), true, AllwaysFollow);
        _chasing = true;
    }
}

REFLECT_COMPONENT(ChaseSausage) {
    type.Field("AllwaysFollow", &ChaseSausage::AllwaysFollow);
}
