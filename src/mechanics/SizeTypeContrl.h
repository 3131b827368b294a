#pragma once

#include "platform/engine/Component.h"

/// Holds its object still for a small player: its body turns kinematic at level start when the
/// player is not of the default size.
class SizeTypeContrl final : public Platform::Component {
public:
    void Start() override;
};
