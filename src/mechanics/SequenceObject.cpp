/*
 * Turns a body part's touch into an active state, asking OnActivate first when it is set.
 */
#include "mechanics/SequenceObject.h"

#include "frame/SceneObjectTags.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"

void SequenceObject::OnTriggerEnter(Platform::Collider& other) {
    if (_active || !other.GetGameObject().CompareTag(SceneObjectTags::BodyPart)) {
        return;
    }
    // A refusal also goes through SetState, so listeners hear OnInActive.
    SetState(OnActivate ? OnActivate(*this) : true);
}

void SequenceObject::SetState(bool active) {
    // Stored before the events, so listeners that read Active see the new value.
    _active = active;
    if (active) {
        OnActive.Invoke();
    } else {
        OnInActive.Invoke();
    }
}

REFLECT_COMPONENT(SequenceObject) {
    type.Field("OnActive", &SequenceObject::OnActive)
        .Field("OnInActive", &SequenceObject::OnInActive)
        .Operation("SetState", &SequenceObject::SetState);
}
