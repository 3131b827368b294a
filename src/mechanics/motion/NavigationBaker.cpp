/*
 * Requests the bake in Start, as the service registers itself in its Awake; without a service it
 * just logs a warning.
 */
#include "mechanics/motion/NavigationBaker.h"

#include "frame/Debug.h"
#include "frame/INavigationService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"

void NavigationBaker::Start() {
    if (INavigationService* navigation = Services::Navigation()) {
        navigation->Bake();
    } else {
        Debug::LogWarning("no navigation service: the level's agents stand still");
    }
}

REGISTER_COMPONENT(NavigationBaker);
