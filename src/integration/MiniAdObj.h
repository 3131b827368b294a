#pragma once

#include "platform/engine/Component.h"

/// On a HUD object: the "mini_video" native advert is open while this object is shown, except in
/// the first level.
class MiniAdObj final : public Platform::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};
