// The joints: built once both bodies are in the world, rebuilt when their settings change.

#include "platform/physics/detail/WorldImpl.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/detail/JointBuilder.h"

namespace Platform::detail {

// The Bullet world keeps only a raw pointer to the constraint, so it has to be removed there
// before reset frees it. A joint without a constraint just has its state cleared, which is why
// BuildJoints can call this before a first build too.
void WorldImpl::BreakJoint(JointRecord& joint) {
    if (joint.Constraint) {
        _world->removeConstraint(joint.Constraint.get());
        joint.Constraint.reset();
    }
    joint.Built = false;
    joint.A = joint.B = nullptr;
}

void WorldImpl::BuildJoints(float dt) {
    for (auto& record : _joints) {
        JointRecord& joint = *record;
        Joint& component = *joint.Owner;
        Rigidbody* own = component.GetComponent<Rigidbody>();
        BodyRecord* a = own != nullptr ? own->_record : nullptr;
        Rigidbody* connected = component.ConnectedBody.Get();
        // This flag latches: once a connected body has been seen, a null one means it is gone, not
        // that the joint hangs from the world.
        joint.HadConnectedBody = joint.HadConnectedBody || connected != nullptr;
        BodyRecord* b = connected != nullptr ? connected->_record : nullptr;
        // With no connected body ever seen, b stays null and the joint is still ready; with the
        // latch set, the same null b breaks it.
        const bool ready =
            a != nullptr && a != b && (connected != nullptr ? b != nullptr : !joint.HadConnectedBody);
        if (!ready) {
            if (joint.Built) {
                BreakJoint(joint);
            }
            continue;
        }
        const glm::vec3 scaleA = glm::abs(own->GetTransform().LossyScale());
        const glm::vec3 scaleB =
            connected != nullptr ? glm::abs(connected->GetTransform().LossyScale()) : glm::vec3(1);
        const std::uint64_t settings = JointSettingsHash(component);
        if (joint.Built && !joint.Dirty && joint.A == a && joint.B == b && joint.Settings == settings &&
            joint.ScaleA == scaleA && joint.ScaleB == scaleB) {
            continue;
        }
        BreakJoint(joint);
        joint.A = a;
        joint.B = b;
        joint.ScaleA = scaleA;
        joint.ScaleB = scaleB;
        joint.Constraint = BuildConstraint(component, joint, dt);
        // Bullet's second argument disables collisions between the linked bodies, hence the
        // negation.
        if (joint.Constraint) {
            _world->addConstraint(joint.Constraint.get(), !component.EnableCollision);
        }
        joint.Settings = JointSettingsHash(component); // auto-configuration may have written ConnectedAnchor
        joint.Dirty = false;
        joint.Built = true;
        // A sleeping body would not react to its new constraint until something else woke it.
        a->Body->activate(true);
        if (b != nullptr) {
            b->Body->activate(true);
        }
    }
}

void WorldImpl::ApplySprings() {
    for (auto& joint : _joints) {
        // Built with no constraint means BuildConstraint returned null; such a joint acts through
        // a force applied here instead.
        if (joint->Built && !joint->Constraint) {
            ApplySpringForce(*joint->Owner, *joint);
        }
    }
}

} // namespace Platform::detail
