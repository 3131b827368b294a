#pragma once

#include "platform/engine/Component.h"

/// Placed in a level with walking agents: asks the navigation service for the level's mesh.
class NavigationBaker final : public Platform::Component {
public:
    void Start() override;
};
