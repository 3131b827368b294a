#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "player/SizeType.h"

class PlayerController;
namespace Platform {
class Transform;
}

/// Lets a level object react to the sausage changing size after the level started.
class OnSizeChangedObject final : public Platform::Component {
public:
    Platform::Event<> OnDefaultSize;
    Platform::Event<> OnReduseSize;

    void Start() override;
    void OnDestroy() override;

private:
    void PlayerReady(PlayerController* player, Platform::Transform* centre);
    void SizeChanged(SizeType size);

    int _initializedListener = 0;
    int _sizeListener = 0;
    PlayerController* _player = nullptr;
};
