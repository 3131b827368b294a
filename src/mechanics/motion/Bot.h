#pragma once

#include "mechanics/motion/NavigationAgentBase.h"

/// A walking agent that logs each arrival.
class Bot final : public NavigationAgentBase {
public:
    void Start() override;
};
