/*
 * Copies the target's world position to its own object axis by axis, with a fixed coordinate on
 * each axis that is not followed. Create builds such an object from code, while the registered
 * fields let a level author one.
 */
#include "mechanics/motion/FollowTargetAxis.h"

#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

FollowTargetAxis* FollowTargetAxis::Create(Platform::GameObject& target,
                                           const FollowTargetAxisSettings& settings) {
    auto* object = Platform::GameObject::Create("FollowTargetAxis (" + target.Name() + ")");
    auto* follow = object->AddComponent<FollowTargetAxis>();
    follow->target = &target;
    follow->followX = settings.followX;
    follow->followY = settings.followY;
    follow->followZ = settings.followZ;
    follow->positionX = settings.positionX;
    follow->positionY = settings.positionY;
    follow->positionZ = settings.positionZ;
    return follow;
}

void FollowTargetAxis::LateUpdate() {
    // With no target the object stays where it last was, fixed coordinates included.
    if (target == nullptr) {
        return;
    }
    const glm::vec3 at = target->GetTransform().Position();
    // With only followX set, positionY 2 and positionZ 0, a target at (5, 1, 7) puts this object
    // at (5, 2, 0).
    GetTransform().SetPosition(
        {followX ? at.x : positionX, followY ? at.y : positionY, followZ ? at.z : positionZ});
}

REFLECT_COMPONENT(FollowTargetAxis) {
    type.Field("target", &FollowTargetAxis::target)
        .Field("followX", &FollowTargetAxis::followX)
        .Field("followY", &FollowTargetAxis::followY)
        .Field("followZ", &FollowTargetAxis::followZ)
        .Field("positionX", &FollowTargetAxis::positionX)
        .Field("positionY", &FollowTargetAxis::positionY)
        .Field("positionZ", &FollowTargetAxis::positionZ);
}
