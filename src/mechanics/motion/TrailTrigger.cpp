/*
 * Awake turns the two configured templates into GUID texts once, so the trigger callbacks need
 * only compare text later. Each callback goes from the collider to the root of its hierarchy and
 * takes the TrailReceiver there; a root without one is ignored. The receiver then plays or stops
 * its own copy of the trail.
 */
#include "mechanics/motion/TrailTrigger.h"

#include "mechanics/motion/TrailGUID.h"
#include "mechanics/motion/TrailReceiver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"

std::string TrailTrigger::GuidOf(const Platform::TemplateRef& trail) {
    if (trail.Empty()) {
        return {};
    }
    // Made once and thrown away: the template's own TrailGUID is the one source of its GUID.
    auto made = Platform::Templates::Instantiate(trail.Name);
    if (!made) {
        return {};
    }
    Platform::GameObject* copy = made.Value();
    copy->SetActive(false);
    const TrailGUID* guid = copy->GetComponent<TrailGUID>();
    // The text is copied out before the object is destroyed, because guid points into that object.
    std::string text = guid != nullptr ? guid->GUID() : std::string();
    Platform::DestroyImmediate(copy);
    return text;
}

void TrailTrigger::Awake() {
    _enterGuid = GuidOf(TriggerEnterTrail);
    _exitGuid = GuidOf(TriggerExitTrail);
}

TrailReceiver* TrailTrigger::ReceiverOf(Platform::Collider& other) {
    Platform::Transform* root = other.GetTransform().Root();
    return root != nullptr ? root->GetGameObject().GetComponent<TrailReceiver>() : nullptr;
}

void TrailTrigger::OnTriggerEnter(Platform::Collider& other) {
    if (TrailReceiver* receiver = ReceiverOf(other); receiver != nullptr && !TriggerEnterTrail.Empty()) {
        receiver->PlayTrail(_enterGuid);
    }
}

void TrailTrigger::OnTriggerExit(Platform::Collider& other) {
    TrailReceiver* receiver = ReceiverOf(other);
    if (receiver == nullptr) {
        return;
    }
    // Stopping comes before playing: if both fields name the same trail, it ends up running, while
    // the reverse order would leave it stopped.
    if (!TriggerEnterTrail.Empty()) {
        receiver->StopTrail(_enterGuid);
    }
    if (!TriggerExitTrail.Empty()) {
        receiver->PlayTrail(_exitGuid);
    }
}

REFLECT_COMPONENT(TrailTrigger) {
    type.Field("TriggerEnterTrail", &TrailTrigger::TriggerEnterTrail)
        .Field("TriggerExitTrail", &TrailTrigger::TriggerExitTrail);
}
