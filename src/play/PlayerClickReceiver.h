#pragma once

#include "platform/engine/Component.h"

/// Sits on the HUD's play area and relays its pointer events to the game service's touch relays.
/// Being UI, it never sees touches that land on buttons above it.
class PlayerClickReceiver final : public Platform::Component {
public:
    /// Pointer down on the play area.
    void OnPlayerClick();
    /// Pointer held on the play area.
    void OnPlayerHold();
    /// Pointer up on the play area.
    void OnPlayerEndClick();

private:
    [[nodiscard]] static bool Blocked();
};
