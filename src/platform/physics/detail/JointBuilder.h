#pragma once

#include "platform/physics/detail/Records.h"

#include <cstdint>
#include <memory>

namespace Platform {
class Joint;
}

namespace Platform::detail {

/// Fingerprint of a joint's authored settings; a change rebuilds the joint.
std::uint64_t JointSettingsHash(const Joint& joint);
/// Works out the anchors of a joint from the current poses and makes its Bullet constraint
/// (null for springs, which the layer drives itself).
std::unique_ptr<btTypedConstraint> BuildConstraint(Joint& joint, JointRecord& record, float dt);
/// Pulls a spring joint's bodies for the coming step.
void ApplySpringForce(const Joint& joint, const JointRecord& record);

} // namespace Platform::detail
