#pragma once

#include "platform/engine/Component.h"

/// Sets the frame rate the game runs at when it is created.
class TargetFramerate final : public Platform::Component {
public:
    int _frameRate = 60; ///< Frames per second.

    void Awake() override;
};
