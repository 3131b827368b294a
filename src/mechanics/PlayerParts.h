#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "player/PlayerController.h"

/// The player whose body part the object is (its parent carries the controller), or null.
inline PlayerController* PlayerOfPart(const Platform::GameObject& part) {
    Platform::Transform* parent = part.GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<PlayerController>() : nullptr;
}
