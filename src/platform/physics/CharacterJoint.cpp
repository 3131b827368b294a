/*
 * Registers the joint's two axes and its twist and swing limits for reflection, under their member
 * names and with Joint as the base type.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/engine/TypeRegistry.h"

namespace Platform {

REFLECT_COMPONENT(CharacterJoint) {
    type.Base<Joint>()
        .Field("Axis", &CharacterJoint::Axis)
        .Field("SwingAxis", &CharacterJoint::SwingAxis)
        .Field("LowTwistLimit", &CharacterJoint::LowTwistLimit)
        .Field("HighTwistLimit", &CharacterJoint::HighTwistLimit)
        .Field("Swing1Limit", &CharacterJoint::Swing1Limit)
        .Field("Swing2Limit", &CharacterJoint::Swing2Limit);
}

} // namespace Platform
