#pragma once

#include "mechanics/motion/SausageWatcher.h"

/// In a level with trail zones: gives the sausage in play its trail receiver, with the trails
/// carried by the middle of its body.
class SausageTrails final : public SausageWatcher {
protected:
    void SausageInPlay(PlayerController& player, Platform::Transform* bodyCenter) override;
};
