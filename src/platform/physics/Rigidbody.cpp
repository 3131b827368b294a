/*
 * Connects a rigid body component to its Bullet body through a record that is present while the
 * world knows the component. Velocity, pose and sleep calls act on the Bullet body at once.
 * Forces, torques and the Move calls are only stored in the record, for the world to use in a
 * step. Without a record, the pose methods work on the transform instead, velocities read as zero,
 * and other changes are dropped, so pushes made before the body is registered are lost.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/WorldImpl.h"

namespace Platform {

using detail::ToBt;
using detail::ToGlm;

Rigidbody::~Rigidbody() {
    if (_record != nullptr) {
        if (auto* world = detail::FindWorld()) {
            world->Unregister(*this);
        }
    }
}

void Rigidbody::OnEnable() {
    detail::CurrentWorld().Register(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = detail::FindWorld()) {
        world->Unregister(*this);
    }
}

glm::vec3 Rigidbody::Velocity() const {
    return _record != nullptr ? ToGlm(_record->Body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (_record != nullptr && !IsKinematic) {
        // The factor works per axis and keeps locked axes still: with a factor of (1, 0, 1), a
        // velocity of (2, 3, 4) becomes (2, 0, 4).
        _record->Body->setLinearVelocity(ToBt(velocity) * _record->Body->getLinearFactor());
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        _record->Body->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return _record != nullptr ? ToGlm(_record->Body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (_record != nullptr && !IsKinematic) {
        // The angular factor masks the turn about each axis in the same way as the linear one does
        // for movement.
        _record->Body->setAngularVelocity(ToBt(velocity) * _record->Body->getAngularFactor());
        _record->Body->activate(true);
    }
}

glm::vec3 Rigidbody::Position() const {
    // Before registration the transform is the only pose there is, so it stands in for the body's.
    return _record != nullptr ? ToGlm(_record->Body->getWorldTransform().getOrigin())
                              : GetTransform().Position();
}

glm::quat Rigidbody::Rotation() const {
    return _record != nullptr ? ToGlm(_record->Body->getWorldTransform().getRotation())
                              : GetTransform().Rotation();
}

void Rigidbody::SetPosition(glm::vec3 position) {
    if (_record == nullptr) {
        GetTransform().SetPosition(position);
        return;
    }
    // Starts from a copy of the current pose so that the rotation is carried over unchanged.
    btTransform pose = _record->Body->getWorldTransform();
    pose.setOrigin(ToBt(position));
    // The body must have its new pose before WriteBack runs, or the transform would be given the
    // old one.
    detail::CurrentWorld().Teleport(*_record, pose);
    detail::CurrentWorld().WriteBack(*_record);
}

void Rigidbody::SetRotation(glm::quat rotation) {
    if (_record == nullptr) {
        GetTransform().SetRotation(rotation);
        return;
    }
    btTransform pose = _record->Body->getWorldTransform();
    // Callers need not pass a unit quaternion. glm turns one of zero length into the identity,
    // which here means no rotation.
    pose.setRotation(ToBt(glm::normalize(rotation)));
    detail::CurrentWorld().Teleport(*_record, pose);
    detail::CurrentWorld().WriteBack(*_record);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (_record == nullptr) {
        return;
    }
    const btVector3 f = ToBt(force);
    _record->Pushed = true;
    // Each mode has its own sum because mass and step length enter each in a different way. Calls
    // add up: forces of 10 N and 5 N along the same axis leave 15 N in Force.
    switch (mode) {
    case ForceMode::Force:
        _record->Force += f;
        break;
    case ForceMode::Acceleration:
        _record->Acceleration += f;
        break;
    case ForceMode::Impulse:
        _record->Impulse += f;
        break;
    case ForceMode::VelocityChange:
        _record->DeltaV += f;
        break;
    }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (_record == nullptr) {
        return;
    }
    const btVector3 t = ToBt(torque);
    _record->Pushed = true;
    // The sums mirror those of AddForce but are kept apart from them, so a push and a turn can be
    // pending together.
    switch (mode) {
    case ForceMode::Force:
        _record->Torque += t;
        break;
    case ForceMode::Acceleration:
        _record->AngularAcceleration += t;
        break;
    case ForceMode::Impulse:
        _record->AngularImpulse += t;
        break;
    case ForceMode::VelocityChange:
        _record->DeltaW += t;
        break;
    }
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    if (_record == nullptr) {
        return;
    }
    // The arm runs from the centre of mass to the point. With an arm of (1, 0, 0) and a force of
    // (0, 10, 0) the torque is (0, 0, 10); a push straight through the centre has a torque of zero
    // and does not turn the body.
    const glm::vec3 arm = position - ToGlm(_record->Body->getCenterOfMassPosition());
    const glm::vec3 torque = glm::cross(arm, force);
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Impulse:
        AddForce(force, mode);
        AddTorque(torque, mode);
        break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange:
        // Mass-independent modes: the same push a unit of this body's mass would get.
        AddForce(force, mode);
        // The torque must go through a mode that respects inertia, so it is first scaled to a real
        // torque. With Mass 2, an arm of (1, 0, 0) and an acceleration of (0, 10, 0), it becomes
        // (0, 0, 20) N·m, matching the 20 N that would give 2 kg that acceleration. Passing the
        // mode on unchanged would ignore how hard the body is to turn.
        AddTorque(torque * Mass, mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse);
        break;
    }
}

void Rigidbody::MovePosition(glm::vec3 position) {
    if (_record != nullptr) {
        // Only the target is stored, so a second call before the world takes it up replaces the
        // first. Position and rotation have separate flags and can be requested independently.
        _record->HasMovePosition = true;
        _record->MovePosition = ToBt(position);
    }
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    if (_record != nullptr) {
        _record->HasMoveRotation = true;
        _record->MoveRotation = ToBt(glm::normalize(rotation));
    }
}

bool Rigidbody::IsSleeping() const {
    // A body without a record counts as awake.
    return _record != nullptr && _record->Body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (_record != nullptr && !IsKinematic) {
        // Both velocities are cleared first, so that the body does not carry on with its old
        // motion when it wakes. Pushes already stored in the record are not cleared.
        _record->Body->setLinearVelocity(btVector3(0, 0, 0));
        _record->Body->setAngularVelocity(btVector3(0, 0, 0));
        _record->Body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (_record != nullptr) {
        _record->Body->activate(true);
    }
}

REFLECT_COMPONENT(Rigidbody) {
    RegisterEnumNames<CollisionDetection>(
        {{"Discrete", CollisionDetection::Discrete}, {"Continuous", CollisionDetection::Continuous}});
    // The combined names are unions of the single bits: FreezePosition is 2 + 4 + 8 = 14,
    // FreezeRotation is 16 + 32 + 64 = 112, and FreezeAll is 126. A new axis flag has to be added
    // here as well as to the enum for data to name it.
    RegisterEnumNames<RigidbodyConstraints>({{"None", RigidbodyConstraints::None},
                                             {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                             {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                             {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                             {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                             {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                             {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                             {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                             {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                             {"FreezeAll", RigidbodyConstraints::FreezeAll}});
    type.Field("Mass", &Rigidbody::Mass)
        .Field("Drag", &Rigidbody::Drag)
        .Field("AngularDrag", &Rigidbody::AngularDrag)
        .Field("UseGravity", &Rigidbody::UseGravity)
        .Field("IsKinematic", &Rigidbody::IsKinematic)
        .Field("Constraints", &Rigidbody::Constraints)
        .Field("Detection", &Rigidbody::Detection)
        .Operation("WakeUp", &Rigidbody::WakeUp)
        .Operation("Sleep", &Rigidbody::Sleep);
}

} // namespace Platform
