#pragma once

#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ShapeDesc.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletSoftBody/btSoftBody.h>
#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class Object;
class Collider;
class Joint;
} // namespace Platform

namespace Platform::detail {

/// Whether an object may have contact callbacks, remembered until its components change.
struct ListenerCache {
    size_t Components = 0;
    std::shared_ptr<Object*> LastCell; ///< Life cell of the last component when worked out.
    bool MayListen = true;
    bool Known = false;
};

/// What a Bullet object's user pointer leads to.
enum class HandleKind { Body, Collider, Soft };

struct Handle {
    explicit Handle(HandleKind kind) : Kind(kind) {}
    HandleKind Kind;
    bool Alive = true;
};

/// A collider in the world: its shape, and either its place in a body or its own object.
struct ColliderRecord : Handle {
    ColliderRecord() : Handle(HandleKind::Collider) {}
    Collider* Owner = nullptr;
    std::uint32_t Id = 0;
    BodyRecord* Body = nullptr;                         ///< Owning body; null when static.
    std::unique_ptr<btCollisionShape> Shape;            ///< Centred at the shape frame.
    std::unique_ptr<btCollisionObject> Object;          ///< Static colliders and triggers only.
    btTransform LocalPose = btTransform::getIdentity(); ///< Shape frame in body space (or world when static).
    ShapeDesc Desc;
    std::vector<glm::vec3> Points;
    glm::vec3 Scale{1.0f};
    PhysicMaterial Material;
    int Layer = 0;
    bool Trigger = false;
    bool Linked = false;
    bool OwnerDirty = true;
    std::uint64_t Version = 0;
    ListenerCache Listeners; ///< Of the collider's object.
    std::int64_t HeardAtStep = -1;
    bool Heard = true; ///< Its object or its body's object may take contact callbacks.
    [[nodiscard]] bool Solid() const { return Body != nullptr && !Trigger; }
};

/// A rigid body and the colliders that make up its shape.
struct BodyRecord : Handle {
    BodyRecord() : Handle(HandleKind::Body) {}
    Rigidbody* Owner = nullptr;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btCompoundShape> Compound;
    std::vector<ColliderRecord*> Solids;   ///< Current solid colliders.
    std::vector<ColliderRecord*> Children; ///< Compound children as built (null once removed).
    std::vector<ColliderRecord*> Triggers;
    std::vector<JointRecord*> Joints;
    bool ShapeDirty = true;
    bool InWorld = false;
    std::uint64_t Version = 0;
    // Applied settings, to notice authored changes.
    float Mass = -1.0f;
    float Drag = -1.0f;
    float AngularDrag = -1.0f;
    float DampingStep = -1.0f;
    bool UseGravity = true;
    bool Kinematic = false;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;
    CollisionDetection Detection = CollisionDetection::Discrete;
    // Pending input for the next step.
    bool Pushed = false; ///< A force or torque was added since the last step.
    btVector3 Force{0, 0, 0}, Torque{0, 0, 0}, Impulse{0, 0, 0}, AngularImpulse{0, 0, 0};
    btVector3 DeltaV{0, 0, 0}, DeltaW{0, 0, 0};
    btVector3 Acceleration{0, 0, 0}, AngularAcceleration{0, 0, 0};
    bool HasMovePosition = false, HasMoveRotation = false;
    btVector3 MovePosition{0, 0, 0};
    btQuaternion MoveRotation = btQuaternion::getIdentity();
    btVector3 PreStepVelocity{0, 0, 0};
    bool ActiveBefore = true;
    bool MovedByCall = false;
    ListenerCache Listeners; ///< Of the body's object.
    [[nodiscard]] bool Dynamic() const { return !Kinematic; }
};

/// A joint component's constraint between two bodies (or a body and the world).
struct JointRecord {
    Joint* Owner = nullptr;
    bool Alive = true;
    BodyRecord* A = nullptr;
    BodyRecord* B = nullptr;
    std::unique_ptr<btTypedConstraint> Constraint;
    bool Dirty = true;
    bool HadConnectedBody = false;
    bool HaveRest = false;
    btQuaternion RestRotation = btQuaternion::getIdentity(); ///< B's rotation relative to A when first built.
    glm::vec3 ScaleA{1.0f}, ScaleB{1.0f};
    std::uint64_t Settings = 0; ///< Hash of the settings it was built with.
    bool Built = false;
    btVector3 LocalA{0, 0, 0}; ///< Anchor in A's body space.
    btVector3 LocalB{0, 0, 0}; ///< Anchor in B's body space, or world space.
};

/// A rope or cloth particle body.
struct SoftRecord : Handle {
    SoftRecord() : Handle(HandleKind::Soft) {}
    Component* Owner = nullptr;
    bool IsRope = true;
    std::unique_ptr<btSoftBody> Body;
    bool Built = false;
};

} // namespace Platform::detail
