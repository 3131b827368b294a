#pragma once

#include "platform/engine/Component.h"

/// Switches the game into and out of slow motion; bound to a control.
class SlowmoToggler final : public Platform::Component {
public:
    static constexpr float SLOWMO_TIME_SCALE = 0.25f;

    /// Time scale 0.25 when slowmo is true, 1 when false.
    void Slowmo(bool slowmo);
};
