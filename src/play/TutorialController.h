#pragma once

#include "platform/engine/Component.h"

/// The tutorial hand: it goes away at the player's first swipe after the next level start.
class TutorialController final : public Platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    /// Deactivates the hand's own object.
    void Disable();

private:
    int _initHandler = 0; ///< The pending level-start handler, 0 when none.
};
