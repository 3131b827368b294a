#pragma once

#include "platform/engine/Component.h"

class IGameService;
class PlayerController;
namespace Platform {
class Transform;
}

/// Base of level components that act on the sausage in play: told when a sausage is announced
/// (the level's own one is replaced by the equipped skin when the level starts) and, when none is
/// announced, on the first frame with the one already there.
class SausageWatcher : public Platform::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    /// The sausage in play and the middle of its body (may be null).
    virtual void SausageInPlay(PlayerController& player, Platform::Transform* bodyCenter) = 0;

private:
    void PlayerInitialized(PlayerController* player, Platform::Transform* bodyCenter);

    IGameService* _game = nullptr;
    bool _seen = false;
};
