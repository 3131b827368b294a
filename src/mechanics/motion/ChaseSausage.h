#pragma once

#include "mechanics/motion/SausageWatcher.h"

/// Sends the agent on its object after the middle of the sausage's body.
class ChaseSausage final : public SausageWatcher {
public:
    bool AllwaysFollow = true; ///< Keeps after the sausage once it has reached it.

protected:
    void SausageInPlay(PlayerController& player, Platform::Transform* bodyCenter) override;
};
