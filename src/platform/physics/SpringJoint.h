#pragma once

#include "platform/physics/Joint.h"

namespace Platform {

/// Pulls the two anchors together once their distance leaves [MinDistance, MaxDistance].
class SpringJoint final : public Joint {
public:
    float Spring = 10.0f;     ///< Newtons per metre beyond the range.
    float Damper = 0.2f;      ///< Newtons per metre per second along the spring.
    float MinDistance = 0.0f; ///< Metres.
    float MaxDistance = 0.0f; ///< Metres.
};

} // namespace Platform
