/*
 * Turns trigger contacts into the OnEnter and OnExit events once IsMine has matched the collider's
 * target to the place's tag.
 */
#include "mechanics/TargetPlace.h"

#include "mechanics/TargetObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"

bool TargetPlace::IsMine(const Platform::Collider& other) const {
    // A collider on a child counts for its target. Just the one component found is compared, so a
    // second target further up the hierarchy is not tried.
    const TargetObject* target = other.GetGameObject().GetComponentInParent<TargetObject>();
    return target != nullptr && target->Tag() == _tag;
}

void TargetPlace::OnTriggerEnter(Platform::Collider& other) {
    if (IsMine(other)) {
        OnEnter.Invoke();
    }
}

void TargetPlace::OnTriggerExit(Platform::Collider& other) {
    if (IsMine(other)) {
        OnExit.Invoke();
    }
}

REFLECT_COMPONENT(TargetObject) {
    type.Field("_tag", &TargetObject::_tag);
}

REFLECT_COMPONENT(TargetPlace) {
    type.Field("_tag", &TargetPlace::_tag)
        .Field("OnEnter", &TargetPlace::OnEnter)
        .Field("OnExit", &TargetPlace::OnExit);
}
