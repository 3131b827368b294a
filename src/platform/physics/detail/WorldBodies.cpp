// Rigid bodies: authored settings, shapes, forces and the poses written back.

#include "platform/physics/detail/WorldImpl.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/Convert.h"

#include <algorithm>
#include <cmath>

namespace Platform::detail {

namespace {

/// Bullet damps by (1 - d)^dt; the game's drag divides by (1 + drag·dt) each step.
btScalar DampingFor(float drag, float dt) {
    // Without drag there is nothing to damp, and a zero step would make 1 / dt below infinite.
    if (drag <= 0.0f || dt <= 0.0f) {
        return 0.0;
    }
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. Drag 1 at a step of 0.02 gives a factor of
    // about 0.980 and d of about 0.63, which Bullet turns back into 0.980 for each step.
    const double factor = 1.0 / (1.0 + static_cast<double>(drag) * dt);
    return std::clamp(1.0 - std::pow(factor, 1.0 / dt), 0.0, 1.0);
}

// Reads three neighbouring bits as x, y and z, and gives 0 for a frozen axis and 1 for a free one.
// A firstBit of 1 tests the masks 2, 4 and 8.
btVector3 FreezeFactor(RigidbodyConstraints constraints, int firstBit) {
    btVector3 factor(1, 1, 1);
    for (int axis = 0; axis < 3; ++axis) {
        if ((static_cast<std::uint32_t>(constraints) & (1u << (firstBit + axis))) != 0) {
            factor[axis] = 0;
        }
    }
    return factor;
}

} // namespace

void WorldImpl::AddBody(BodyRecord& body) {
    // The InWorld flag makes repeated calls harmless, so callers can take a body out and restore
    // it without tracking more than its earlier state.
    if (!body.InWorld) {
        _world->addRigidBody(body.Body.get());
        body.InWorld = true;
    }
}

void WorldImpl::RemoveBody(BodyRecord& body) {
    if (body.InWorld) {
        _world->removeRigidBody(body.Body.get());
        body.InWorld = false;
    }
}

// The order matters. Settings come first because they can mark the shape dirty and decide whether
// a pose change is a kinematic move or a teleport. Authored poses come before pending moves, which
// start from the current pose. The velocity and activity are noted last, so they include this
// step's pushes, and SyncOut later reads the activity.
void WorldImpl::SyncBody(BodyRecord& body, float dt) {
    const Transform& transform = body.Owner->GetTransform();
    ApplySettings(body, dt);
    if (body.ShapeDirty) {
        RebuildShape(body);
    }
    // WriteBack stores the version its own write produces, so a difference here means that
    // something else moved the transform.
    if (transform.Version() != body.Version) {
        const btTransform pose = Pose(transform.Position(), transform.Rotation());
        if (body.Kinematic) {
            // Bullet turns the move into a velocity, so the kinematic body pushes what it meets.
            body.Body->setWorldTransform(pose);
        } else {
            Teleport(body, pose);
        }
        body.Version = transform.Version();
    }
    ApplyPending(body, dt);
    body.PreStepVelocity = body.Body->getLinearVelocity();
    body.ActiveBefore = body.Body->isActive();
    PlaceTriggers(body);
}

void WorldImpl::ApplySettings(BodyRecord& body, float dt) {
    const Rigidbody& settings = *body.Owner;
    btRigidBody& rb = *body.Body;
    if (settings.IsKinematic != body.Kinematic) {
        const bool inWorld = body.InWorld;
        // Bullet picks the collision group and mask from the static and kinematic flags when a
        // body is added, so the body has to be out of the world while they change.
        RemoveBody(body);
        body.Kinematic = settings.IsKinematic;
        int flags = rb.getCollisionFlags();
        if (body.Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
            // A plain setActivationState cannot leave DISABLE_DEACTIVATION, so the state is
            // forced.
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
        }
        rb.setCollisionFlags(flags);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet derives a kinematic body's velocity from the difference between this transform
        // and the current one; making them equal avoids a false jump at the switch.
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        UpdateMassProperties(body);
        if (inWorld) {
            AddBody(body);
        }
    }
    if (settings.Mass != body.Mass) {
        UpdateMassProperties(body);
    }
    if (settings.UseGravity != body.UseGravity) {
        body.UseGravity = settings.UseGravity;
        rb.setGravity(body.UseGravity ? _gravity : btVector3(0, 0, 0));
        // A sleeping body would otherwise not react to the new gravity.
        rb.activate(true);
    }
    // The step length counts too, because the damping value is worked out for one particular dt.
    if (settings.Drag != body.Drag || settings.AngularDrag != body.AngularDrag || dt != body.DampingStep) {
        body.Drag = settings.Drag;
        body.AngularDrag = settings.AngularDrag;
        body.DampingStep = dt;
        rb.setDamping(DampingFor(body.Drag, dt), DampingFor(body.AngularDrag, dt));
    }
    if (settings.Constraints != body.Constraints) {
        body.Constraints = settings.Constraints;
        const btVector3 linear = FreezeFactor(body.Constraints, 1);
        const btVector3 angular = FreezeFactor(body.Constraints, 4);
        rb.setLinearFactor(linear);
        rb.setAngularFactor(angular);
        // The factors limit later changes only, so motion already present along a newly frozen
        // axis is removed here.
        rb.setLinearVelocity(rb.getLinearVelocity() * linear);
        rb.setAngularVelocity(rb.getAngularVelocity() * angular);
        rb.activate(true);
    }
    if (settings.Detection != body.Detection) {
        body.Detection = settings.Detection;
        body.ShapeDirty = true; // the sweep radius follows the shape
    }
}

void WorldImpl::UpdateMassProperties(BodyRecord& body) {
    btRigidBody& rb = *body.Body;
    // Keeps the authored value, not the clamped one, so that ApplySettings sees no difference on
    // the next step even when the mass is 0.
    body.Mass = body.Owner->Mass;
    if (body.Kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        // Setting a mass of zero also marks the body static, which a moving kinematic body must
        // not be.
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
        rb.updateInertiaTensor();
        return;
    }
    // Zero mass means static to Bullet, so a dynamic body gets at least a tiny one.
    const btScalar mass = std::max<btScalar>(body.Mass, 1e-6);
    // Stands in when there are no solid colliders to derive inertia from, so the body can still
    // turn: mass 2 gives 0.2 on each axis.
    btVector3 inertia(0.1 * mass, 0.1 * mass, 0.1 * mass);
    if (!body.Children.empty()) {
        rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
}

void WorldImpl::RebuildShape(BodyRecord& body) {
    body.ShapeDirty = false;
    // Takes the body out of the count by its old children, before they are replaced; the matching
    // line below counts it again by the new ones. Only bodies with more than one child count.
    _compoundBodies -= body.Children.size() > 1 ? 1 : 0;
    const bool inWorld = body.InWorld;
    // The shape is swapped while the body is out of the world, so that pairs and bounds made for
    // the old shape are not kept.
    RemoveBody(body);
    // Sorting by Id makes the child order independent of the order in which colliders were
    // attached.
    std::sort(body.Solids.begin(), body.Solids.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->Id < b->Id; });
    body.Children = body.Solids;
    _compoundBodies += body.Children.size() > 1 ? 1 : 0;
    // The Bullet body may still point at the old compound until setCollisionShape below, so it is
    // kept alive instead of being destroyed here.
    _retiredCompounds.push_back(std::move(body.Compound));
    // The flag turns on the compound's internal tree, used from nine children up.
    body.Compound = std::make_unique<btCompoundShape>(body.Solids.size() > 8);
    if (body.Solids.size() == 1 && IsIdentity(body.Solids[0]->LocalPose)) {
        // One centred collider: use its shape directly, as a compound only costs time.
        body.Body->setCollisionShape(body.Solids[0]->Shape.get());
    } else {
        for (ColliderRecord* collider : body.Solids) {
            body.Compound->addChildShape(collider->LocalPose, collider->Shape.get());
        }
        body.Body->setCollisionShape(body.Compound.get());
    }
    UpdateMassProperties(body);
    if (body.Detection == CollisionDetection::Continuous && !body.Children.empty()) {
        btVector3 lo, hi;
        body.Body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
        // Bullet sweeps the body only when it moves further than the threshold in a step. A
        // smallest extent of 0.4 gives a threshold of 0.1 and a sphere of radius 0.08, which is
        // narrower than the shape.
        body.Body->setCcdMotionThreshold(smallest * 0.25);
        body.Body->setCcdSweptSphereRadius(smallest * 0.2);
    } else {
        // A threshold of zero turns the sweep off.
        body.Body->setCcdMotionThreshold(0);
        body.Body->setCcdSweptSphereRadius(0);
    }
    if (inWorld) {
        AddBody(body);
    }
    body.Body->activate(true);
}

// Moves the body at once and keeps its velocity. The interpolation pose is set as well so that no
// motion is read from the jump, and the bounds are refreshed so the broad phase knows the new
// place before the next step.
void WorldImpl::Teleport(BodyRecord& body, const btTransform& pose) {
    body.Body->setCenterOfMassTransform(pose);
    body.Body->setInterpolationWorldTransform(pose);
    body.Body->activate(true);
    if (body.InWorld) {
        _world->updateSingleAabb(body.Body.get());
    }
    PlaceTriggers(body);
}

void WorldImpl::ApplyPending(BodyRecord& body, float dt) {
    btRigidBody& rb = *body.Body;
    if (body.HasMovePosition || body.HasMoveRotation) {
        // Starting from the current pose lets a move of position alone keep the rotation, and the
        // reverse.
        btTransform pose = rb.getWorldTransform();
        if (body.HasMovePosition) {
            pose.setOrigin(body.MovePosition);
        }
        if (body.HasMoveRotation) {
            pose.setRotation(body.MoveRotation);
        }
        if (body.Kinematic) {
            rb.setWorldTransform(pose);
            // Makes SyncOut write the new pose back, which for a kinematic body happens only after
            // such a call.
            body.MovedByCall = true;
        } else {
            Teleport(body, pose);
            body.MovedByCall = true;
        }
        body.HasMovePosition = body.HasMoveRotation = false;
    }
    if (!body.Pushed) {
        return; // most bodies get no push in a step
    }
    body.Pushed = false;
    const btVector3 zero(0, 0, 0);
    if (!body.Kinematic) {
        // Opposite pushes can cancel out, such as forces of +5 and -5 on one axis; a sleeping body
        // is then left asleep.
        const bool pushed = !body.Force.isZero() || !body.Torque.isZero() || !body.Impulse.isZero() ||
                            !body.AngularImpulse.isZero() || !body.DeltaV.isZero() || !body.DeltaW.isZero() ||
                            !body.Acceleration.isZero() || !body.AngularAcceleration.isZero();
        if (pushed) {
            rb.applyCentralForce(body.Force);
            rb.applyTorque(body.Torque);
            rb.applyCentralImpulse(body.Impulse);
            rb.applyTorqueImpulse(body.AngularImpulse);
            const btScalar step = dt;
            // Velocity changes and accelerations ignore mass, so they go straight into the
            // velocity: an acceleration of 10 over 0.02 s adds 0.2. Setting a velocity skips the
            // freeze factors, unlike the force and impulse calls above, so they are multiplied in
            // here.
            rb.setLinearVelocity(rb.getLinearVelocity() +
                                 (body.DeltaV + body.Acceleration * step) * rb.getLinearFactor());
            rb.setAngularVelocity(rb.getAngularVelocity() +
                                  (body.DeltaW + body.AngularAcceleration * step) * rb.getAngularFactor());
            rb.activate(true);
        }
    }
    // Cleared for kinematic bodies too, so pushes they received are dropped and do not fire when
    // the body turns dynamic.
    body.Force = body.Torque = body.Impulse = body.AngularImpulse = zero;
    body.DeltaV = body.DeltaW = body.Acceleration = body.AngularAcceleration = zero;
}

// Triggers are separate Bullet objects outside the body's shape, so nothing moves them along
// unless this runs after each pose change.
void WorldImpl::PlaceTriggers(BodyRecord& body) {
    for (ColliderRecord* trigger : body.Triggers) {
        trigger->Object->setWorldTransform(body.Body->getWorldTransform() * trigger->LocalPose);
        _world->updateSingleAabb(trigger->Object.get());
    }
}

void WorldImpl::SyncOut() {
    for (auto& body : _bodies) {
        // A kinematic pose comes from the transform, so it is written back only after a move by
        // call. For dynamic bodies, ActiveBefore catches one that fell asleep during the step,
        // whose last motion still has to be written, and isActive catches one that was woken.
        const bool moved = body->Kinematic
                               ? body->MovedByCall
                               : body->ActiveBefore || body->Body->isActive() || body->MovedByCall;
        if (moved) {
            WriteBack(*body);
        }
    }
}

void WorldImpl::WriteBack(BodyRecord& body) {
    body.MovedByCall = false;
    const btTransform& pose = body.Body->getWorldTransform();
    Transform& transform = body.Owner->GetTransform();
    transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    // Read after the write, so that SyncBody does not take this change for an authored move and
    // teleport the body. The colliders' versions are refreshed below for the same reason.
    body.Version = transform.Version();
    for (ColliderRecord* collider : body.Solids) {
        collider->Version = collider->Owner->GetTransform().Version();
    }
    for (ColliderRecord* collider : body.Triggers) {
        collider->Version = collider->Owner->GetTransform().Version();
    }
    PlaceTriggers(body);
}

} // namespace Platform::detail
