#pragma once

#include "platform/physics/Joint.h"

namespace Platform {

/// Holds the two bodies in their relative pose at the time it was built.
class FixedJoint final : public Joint {};

} // namespace Platform
