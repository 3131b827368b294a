#pragma once

#include "platform/engine/Component.h"

/// Shows one of two looks by whether the advert of its place can be watched.
class RewardButton : public Platform::Component {
public:
    int _adPlace = 0;                                           ///< Advert place code.
    Platform::Ref<Platform::GameObject> _reachabilityObject;    ///< Shown when the advert can be watched.
    Platform::Ref<Platform::GameObject> _notReachabilityObject; ///< Shown when it cannot.

    /// Shows the reachable look when reachable, the other one otherwise.
    void UpdateStatus(bool reachable);
};
