/*
 * Subscribes an empty size callback at start, and only when the object has a box collider that is
 * switched off and the event bus already exists.
 */
#include "mechanics/OPenCollider.h"

#include "mechanics/EventManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "player/SizeType.h"

void OPenCollider::Start() {
    buttonBox = GetComponent<Platform::BoxCollider>();
    Platform::BoxCollider* box = buttonBox.Get();
    EventManager* bus = EventManager::eventInstance;
    if (box != nullptr && !box->Enabled() && bus != nullptr) {
        bus->AddEvent(EventKey::EventOpenbuttonBoxCollider, std::function<void(SizeType)>([](SizeType) {}));
    }
}

REGISTER_COMPONENT(OPenCollider);
