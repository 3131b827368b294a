/*
 * Ties a component's five event methods to the static lists in ServicesEvents while it lives.
 * Awake subscribes, and OnDestroy or the destructor, whichever runs first, unsubscribes;
 * _subscribed makes a repeated call do nothing. The methods are virtual, so registering the base's
 * pointers still reaches a subclass's overrides.
 */
#include "frame/GameEventsListener.h"

#include "frame/ServicesEvents.h"
#include "platform/engine/TypeRegistry.h"

GameEventsListener::~GameEventsListener() {
    // A listener freed without OnDestroy (engine shutdown) must not stay in the static lists.
    Unsubscribe();
}

void GameEventsListener::Awake() {
    Subscribe();
}

void GameEventsListener::OnDestroy() {
    Unsubscribe();
}

void GameEventsListener::Subscribe() {
    if (_subscribed) {
        return;
    }
    ServicesEvents::OnInit.Add(this, &GameEventsListener::GameInitEvent);
    ServicesEvents::OnStartGame.Add(this, &GameEventsListener::GameStartEvent);
    ServicesEvents::OnDeInit.Add(this, &GameEventsListener::GameDeInitEvent);
    ServicesEvents::OnVictory.Add(this, &GameEventsListener::GameVictoryEvent);
    ServicesEvents::OnDefeat.Add(this, &GameEventsListener::GameDefeatEvent);
    _subscribed = true;
}

void GameEventsListener::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    // Each Remove names the same object and method as its Add in Subscribe, so an event added
    // there needs its partner here.
    ServicesEvents::OnInit.Remove(this, &GameEventsListener::GameInitEvent);
    ServicesEvents::OnStartGame.Remove(this, &GameEventsListener::GameStartEvent);
    ServicesEvents::OnDeInit.Remove(this, &GameEventsListener::GameDeInitEvent);
    ServicesEvents::OnVictory.Remove(this, &GameEventsListener::GameVictoryEvent);
    ServicesEvents::OnDefeat.Remove(this, &GameEventsListener::GameDefeatEvent);
    _subscribed = false;
}

REGISTER_COMPONENT(GameEventsListener);
