#pragma once

#include "platform/physics/Joint.h"

namespace Platform {

/// Angle range of a hinge, degrees from the pose at build time.
struct JointLimits {
    float Min = -90.0f;
    float Max = 90.0f;
};

/// A motor that drives a hinge towards a speed.
struct JointMotor {
    float TargetVelocity = 0.0f; ///< Degrees per second.
    float Force = 0.0f;          ///< Largest torque it may use, N·m.
};

/// Turns about one axis only.
class HingeJoint final : public Joint {
public:
    glm::vec3 Axis{1.0f, 0.0f, 0.0f}; ///< This object's local space.
    bool UseLimits = false;
    JointLimits Limits;
    bool UseMotor = false;
    JointMotor Motor;

    /// Current angle about the axis, degrees (0 while not built).
    [[nodiscard]] float Angle() const;
};

} // namespace Platform
