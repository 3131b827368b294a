#pragma once

#include "platform/engine/Component.h"

class IGameService;
class PlayerController;
namespace Platform {
class Transform;
}

/// In a level with trail zones: gives the sausage in play its trail receiver, with the trails
/// carried by the middle of its body.
class SausageTrails final : public Platform::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayerInitialized(PlayerController* player, Platform::Transform* bodyCenter);

    IGameService* _game = nullptr;
    bool _given = false;
};
