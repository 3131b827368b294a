#pragma once

#include "frame/Multicast.h"

/// The navigation mesh of the current level.
class INavigationService {
public:
    virtual ~INavigationService() = default;

    /// Raised when a bake has finished.
    virtual Multicast<>& OnBaked() = 0;
    virtual void Bake() = 0;
};
