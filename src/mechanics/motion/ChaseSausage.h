#pragma once

#include "platform/engine/Component.h"

class IGameService;
class PlayerController;
namespace Platform {
class Transform;
}

/// Sends the agent on its object after the sausage's body as soon as the sausage is in play.
class ChaseSausage final : public Platform::Component {
public:
    bool AllwaysFollow = true; ///< Keeps after the sausage once it has reached it.

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayerInitialized(PlayerController* player, Platform::Transform* bodyCenter);

    IGameService* _game = nullptr;
    bool _chasing = false;
};
