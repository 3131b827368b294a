/*
 * Reads hinge limits and motor settings from JSON, exposes the hinge's fields on top of those of
 * Joint, and reports the current angle from the live Bullet constraint.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/detail/WorldImpl.h"

namespace Platform {

template <>
struct FieldCodec<JointLimits> {
    /// {"Min": -90, "Max": 90} in degrees.
    static void Read(const nlohmann::json& value, JointLimits& out, LoadContext& context) {
        if (!value.is_object()) {
            FailType(value, "an object", context);
        }
        // Each member is optional and keeps its earlier value when absent: {"Max": 45} read into
        // fresh limits gives -90 to 45.
        if (value.contains("Min")) {
            FieldCodec<float>::Read(value["Min"], out.Min, context);
        }
        if (value.contains("Max")) {
            FieldCodec<float>::Read(value["Max"], out.Max, context);
        }
    }
};

template <>
struct FieldCodec<JointMotor> {
    /// {"TargetVelocity": degrees per second, "Force": N·m}.
    static void Read(const nlohmann::json& value, JointMotor& out, LoadContext& context) {
        if (!value.is_object()) {
            FailType(value, "an object", context);
        }
        // As with the limits, an absent member is left alone, so {"Force": 5} on a fresh motor
        // keeps a target velocity of 0.
        if (value.contains("TargetVelocity")) {
            FieldCodec<float>::Read(value["TargetVelocity"], out.TargetVelocity, context);
        }
        if (value.contains("Force")) {
            FieldCodec<float>::Read(value["Force"], out.Force, context);
        }
    }
};

float HingeJoint::Angle() const {
    const detail::JointRecord* record = Record();
    if (record == nullptr || !record->Constraint) {
        return 0.0f;
    }
    // The cast is unchecked: it relies on the world building a btHingeConstraint for a HingeJoint.
    auto& hinge = static_cast<btHingeConstraint&>(*record->Constraint);
    // Bullet measures in radians, so a quarter turn of about 1.571 becomes 90.
    return static_cast<float>(hinge.getHingeAngle() * SIMD_DEGS_PER_RAD);
}

REFLECT_COMPONENT(HingeJoint) {
    type.Base<Joint>()
        .Field("Axis", &HingeJoint::Axis)
        .Field("UseLimits", &HingeJoint::UseLimits)
        .Field("Limits", &HingeJoint::Limits)
        .Field("UseMotor", &HingeJoint::UseMotor)
        .Field("Motor", &HingeJoint::Motor);
}

} // namespace Platform
