/*
 * Connects the game's init event to the screen reset, and does nothing while no UIController
 * exists.
 */
#include "ui/UIService.h"

#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/UIController.h"

REFLECT_COMPONENT(UIService) {
    type.Base<GameEventsListener>();
}

IUIController* UIService::Instance() {
    return UIController::Instance;
}

void UIService::GameInitEvent() {
    if (UIController::Instance != nullptr) {
        UIController::Instance->HideAll();
    }
}
