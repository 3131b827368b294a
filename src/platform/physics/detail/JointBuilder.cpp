/*
 * Turns joint components into Bullet constraints, and drives springs by direct forces instead.
 * JointSettingsHash lets a caller notice edited settings, BuildConstraint derives anchors and
 * frames from the current poses, and ApplySpringForce reads those anchors back from the record.
 * The record also keeps the rest rotation of the first build, so rebuilding a joint that has
 * already moved does not redefine its neutral pose.
 */
#include "platform/physics/detail/JointBuilder.h"

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/SpringJoint.h"
#include "platform/physics/detail/Convert.h"

#include <btBulletDynamicsCommon.h>
#include <cstring>

namespace Platform::detail {

namespace {

// An FNV-1a hash over the raw bytes of each value. The order of the Add calls matters, and a type
// with padding would bring in undefined bytes, so fields are added one at a time.
class Hasher {
public:
    template <typename T>
    Hasher& Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) {
            _hash = (_hash ^ byte) * 1099511628211ull;
        }
        return *this;
    }
    [[nodiscard]] std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

/// A frame whose x axis is the first axis and y the second, made orthogonal.
btMatrix3x3 Basis(glm::vec3 first, glm::vec3 second) {
    btVector3 x = ToBt(first);
    if (x.length2() < 1e-12) {
        x = btVector3(1, 0, 0);
    }
    x.normalize();
    // Removes the part of the second axis that lies along x. For (2, 0, 0) and (1, 1, 0), x
    // becomes (1, 0, 0), y (0, 1, 0) and z (0, 0, 1).
    btVector3 y = ToBt(second) - x * x.dot(ToBt(second));
    // Parallel or zero axes leave nothing to normalize, so any perpendicular direction is taken.
    if (y.length2() < 1e-12) {
        btVector3 unused;
        btPlaneSpace1(x, y, unused);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes rows, so this order places x, y and z in the columns.
    return {x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()};
}

/// A frame whose z axis is the hinge axis, as Bullet's hinge expects.
btMatrix3x3 HingeBasis(glm::vec3 axis) {
    btVector3 z = ToBt(axis);
    if (z.length2() < 1e-12) {
        z = btVector3(1, 0, 0);
    }
    z.normalize();
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    return {x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()};
}

// Given to character joints only; the other constraints keep the solver's own count.
constexpr int JOINT_ITERATIONS = 20;

btScalar Radians(float degrees) {
    return btScalar(degrees) * SIMD_RADS_PER_DEG;
}

} // namespace

std::uint64_t JointSettingsHash(const Joint& joint) {
    Hasher hash;
    hash.Add(joint.Anchor).Add(joint.AutoConfigureConnectedAnchor).Add(joint.EnableCollision);
    // With automatic anchors, BuildConstraint writes ConnectedAnchor itself; hashing it would make
    // the build look like an edited setting.
    if (!joint.AutoConfigureConnectedAnchor) {
        hash.Add(joint.ConnectedAnchor);
    }
    // Spring values are left out because ApplySpringForce reads them from the component on each
    // call, so they take effect without a rebuild.
    if (const auto* character = dynamic_cast<const CharacterJoint*>(&joint)) {
        hash.Add(character->Axis).Add(character->SwingAxis).Add(character->LowTwistLimit);
        hash.Add(character->HighTwistLimit).Add(character->Swing1Limit).Add(character->Swing2Limit);
    } else if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        hash.Add(hinge->Axis).Add(hinge->UseLimits).Add(hinge->Limits.Min).Add(hinge->Limits.Max);
        hash.Add(hinge->UseMotor).Add(hinge->Motor.TargetVelocity).Add(hinge->Motor.Force);
    }
    return hash.Value();
}

// Needs record.A with a body; a null record.B ties the joint to the world, where LocalB is a world
// position. Besides returning the constraint, it updates the record's anchors and may write the
// joint's ConnectedAnchor.
std::unique_ptr<btTypedConstraint> BuildConstraint(Joint& joint, JointRecord& record, float dt) {
    btRigidBody& a = *record.A->Body;
    btRigidBody* b = record.B != nullptr ? record.B->Body.get() : nullptr;
    const btTransform poseA = a.getWorldTransform();
    const btTransform poseB = b != nullptr ? b->getWorldTransform() : btTransform::getIdentity();

    record.LocalA = ToBt(joint.Anchor * record.ScaleA);
    const btVector3 anchorWorld = poseA * record.LocalA;
    if (joint.AutoConfigureConnectedAnchor) {
        record.LocalB = poseB.inverse() * anchorWorld;
        // Authored anchors are unscaled: a LocalB of (2, 0, 0) on a body scaled by 2 is stored as
        // (1, 0, 0), and the other branch multiplies it back.
        joint.ConnectedAnchor = b != nullptr ? ToGlm(record.LocalB) / record.ScaleB : ToGlm(record.LocalB);
    } else {
        record.LocalB =
            b != nullptr ? ToBt(joint.ConnectedAnchor * record.ScaleB) : ToBt(joint.ConnectedAnchor);
    }
    if (!record.HaveRest) {
        // The relative rotation at the first build is the joint's rest pose for all later rebuilds.
        record.RestRotation = poseB.getRotation().inverse() * poseA.getRotation();
        record.HaveRest = true;
    }
    // Springs leave only now because ApplySpringForce needs the anchors worked out above.
    if (dynamic_cast<SpringJoint*>(&joint) != nullptr) {
        return nullptr;
    }

    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    auto* character = dynamic_cast<CharacterJoint*>(&joint);
    auto* hinge = dynamic_cast<HingeJoint*>(&joint);
    if (character != nullptr) {
        basis = Basis(character->Axis, character->SwingAxis);
    } else if (hinge != nullptr) {
        basis = HingeBasis(hinge->Axis);
    }
    const btTransform frameA(basis, record.LocalA);
    // The rest rotation maps A's axes into B's space, so at the first build both frames point the
    // same way in the world and the joint starts at angle zero.
    btTransform frameB(btMatrix3x3(record.RestRotation) * basis, record.LocalB);
    btRigidBody& other = b != nullptr ? *b : btTypedConstraint::getFixedBody();

    if (character != nullptr) {
        auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, other, frameA, frameB, RO_XYZ);
        // Equal lower and upper limits lock all three translations, leaving only rotation about
        // the anchor.
        constraint->setLinearLowerLimit(btVector3(0, 0, 0));
        constraint->setLinearUpperLimit(btVector3(0, 0, 0));
        // Twist about x has separate low and high limits, while each swing limit is mirrored: 30
        // allows -30 to 30 degrees.
        constraint->setAngularLowerLimit(btVector3(Radians(character->LowTwistLimit),
                                                   Radians(-character->Swing1Limit),
                                                   Radians(-character->Swing2Limit)));
        constraint->setAngularUpperLimit(btVector3(Radians(character->HighTwistLimit),
                                                   Radians(character->Swing1Limit),
                                                   Radians(character->Swing2Limit)));
        // Axes 0 to 2 are linear and 3 to 5 angular, so every limit gets the same stop settings.
        for (int axis = 0; axis < 6; ++axis) {
            constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8, axis);
            constraint->setParam(BT_CONSTRAINT_STOP_CFM, 0.0, axis);
        }
        // Chains of light bodies pulled hard need more passes than loose contacts do.
        constraint->setOverrideNumSolverIterations(JOINT_ITERATIONS);
        return constraint;
    }
    if (hinge != nullptr) {
        auto constraint = std::make_unique<btHingeConstraint>(a, other, frameA, frameB);
        if (hinge->UseLimits) {
            constraint->setLimit(Radians(hinge->Limits.Min), Radians(hinge->Limits.Max));
        }
        if (hinge->UseMotor) {
            // Bullet takes the largest impulse per step, not a force: 50 newtons at a dt of 0.02
            // gives 1. The constraint is therefore tied to the dt it was built with.
            constraint->enableAngularMotor(true, Radians(hinge->Motor.TargetVelocity),
                                           hinge->Motor.Force * dt);
        }
        return constraint;
    }
    return std::make_unique<btFixedConstraint>(a, other, frameA, frameB);
}

void ApplySpringForce(const Joint& joint, const JointRecord& record) {
    const auto* spring = dynamic_cast<const SpringJoint*>(&joint);
    if (spring == nullptr || record.A == nullptr) {
        return;
    }
    btRigidBody& a = *record.A->Body;
    btRigidBody* b = record.B != nullptr ? record.B->Body.get() : nullptr;
    const btVector3 pointA = a.getWorldTransform() * record.LocalA;
    const btVector3 pointB = b != nullptr ? b->getWorldTransform() * record.LocalB : record.LocalB;
    const btVector3 offset = pointB - pointA;
    const btScalar distance = offset.length();
    // Positive stretch pulls and negative pushes. With a range of 1 to 2, a distance of 3 gives 1,
    // a distance of 0.5 gives -0.5, and anything within the range gives 0.
    btScalar stretch = 0;
    if (distance > spring->MaxDistance) {
        stretch = distance - spring->MaxDistance;
    } else if (distance < spring->MinDistance) {
        stretch = distance - spring->MinDistance;
    }
    // Anchors that coincide have no direction to push along, and dividing by their distance would
    // be meaningless.
    if (stretch == 0 || distance < 1e-9) {
        return;
    }
    const btVector3 direction = offset / distance;
    const btVector3 relA = pointA - a.getCenterOfMassPosition();
    // Velocity of B's anchor relative to A's. Along the direction it is positive while they
    // separate, so damping adds to the pull then and reduces it as they close.
    btVector3 velocity = -a.getVelocityInLocalPoint(relA);
    if (b != nullptr) {
        velocity += b->getVelocityInLocalPoint(pointB - b->getCenterOfMassPosition());
    }
    const btVector3 force = direction * (spring->Spring * stretch + spring->Damper * velocity.dot(direction));
    a.applyForce(force, relA);
    // A sleeping body would not respond to the force, so both ends are woken.
    a.activate(true);
    if (b != nullptr) {
        b->applyForce(-force, pointB - b->getCenterOfMassPosition());
        b->activate(true);
    }
}

} // namespace Platform::detail
