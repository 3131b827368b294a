/*
 * Makes the object's body kinematic for every size but Default, through a callback added to the
 * event bus at start.
 */
#include "mechanics/SizeTypeContrl.h"

#include "mechanics/EventManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "player/SizeType.h"

void SizeTypeContrl::Start() {
    EventManager* bus = EventManager::eventInstance;
    if (bus == nullptr) {
        return;
    }
    // The callback holds its own reference and looks the body up on each call, skipping it when
    // none is found.
    Platform::Ref<Platform::Rigidbody> body(GetComponent<Platform::Rigidbody>());
    bus->AddEvent(EventKey::EventIsKic, std::function<void(SizeType)>([body](SizeType size) {
                      if (Platform::Rigidbody* rigidbody = body.Get()) {
                          rigidbody->IsKinematic = size != SizeType::Default;
                      }
                  }));
}

REGISTER_COMPONENT(SizeTypeContrl);
