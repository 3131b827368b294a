/*
 * Chains two subscriptions: a one-shot handler on the init event adds the swipe handler, and a
 * swipe then deactivates the object. OnDisable takes back whichever of the two is still in place.
 */
#include "play/TutorialController.h"

#include "frame/IGameService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "platform/engine/TypeRegistry.h"

void TutorialController::OnEnable() {
    _initHandler = ServicesEvents::OnInit.AddOnce([this] {
        // The one-shot handler is spent by now, so its id is cleared and OnDisable will not remove
        // it again.
        _initHandler = 0;
        if (IGameService* game = Services::Game()) {
            game->SausageSwiped().Add(this, &TutorialController::Disable);
        }
    });
}

void TutorialController::OnDisable() {
    // The level-start event outlives the hand; a handler left there would reach a destroyed hand.
    if (_initHandler != 0) {
        ServicesEvents::OnInit.Remove(_initHandler);
        _initHandler = 0;
    }
    if (IGameService* game = Services::Game()) {
        game->SausageSwiped().Remove(this, &TutorialController::Disable);
    }
}

void TutorialController::Disable() {
    GetGameObject().SetActive(false);
}

REFLECT_COMPONENT(TutorialController) {
    type.Operation("Disable", &TutorialController::Disable);
}
