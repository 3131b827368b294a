#pragma once

#include "platform/physics/Joint.h"

namespace Platform {

/// A ball joint with a twist range about Axis and swing ranges about SwingAxis and the axis
/// normal to both. Angles in degrees, measured from the pose at the time it was built.
class CharacterJoint final : public Joint {
public:
    glm::vec3 Axis{1.0f, 0.0f, 0.0f};      ///< Twist axis, this object's local space.
    glm::vec3 SwingAxis{0.0f, 1.0f, 0.0f}; ///< First swing axis, this object's local space.
    float LowTwistLimit = -20.0f;
    float HighTwistLimit = 70.0f;
    float Swing1Limit = 40.0f; ///< About SwingAxis, both ways.
    float Swing2Limit = 40.0f; ///< About Axis × SwingAxis, both ways.
};

} // namespace Platform
