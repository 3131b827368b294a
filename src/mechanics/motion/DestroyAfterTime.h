#pragma once

#include "platform/engine/Component.h"

/// Removes its object a while after it was made (effects, debris).
class DestroyAfterTime final : public Platform::Component {
public:
    float DestroyTime = 2.0f; ///< Seconds of game time.

    void Awake() override;
};
