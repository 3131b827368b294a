#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class BoxCollider;
}

/// Listens for the player's size on a button's switched-off box collider; what the size should
/// open is not decided yet, so the callback does nothing.
class OPenCollider final : public Platform::Component {
public:
    void Start() override;

private:
    Platform::Ref<Platform::BoxCollider> buttonBox;
};
