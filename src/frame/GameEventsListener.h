#pragma once

#include "platform/engine/Component.h"

/// Base of components that receive the five game-wide events: subscribed from creation
/// (Awake) to destruction (OnDestroy). Subclasses that override Awake or OnDestroy call the base.
class GameEventsListener : public Platform::Component {
public:
    ~GameEventsListener() override;

    /// A scene was initialised as a game scene.
    virtual void GameInitEvent() {}
    /// The initialised scene is a level.
    virtual void GameStartEvent() {}
    /// A scene change begins.
    virtual void GameDeInitEvent() {}
    /// A level was won; isStage is true for a stage of an episode.
    virtual void GameVictoryEvent(bool isStage) { (void)isStage; }
    /// A level was lost.
    virtual void GameDefeatEvent() {}

    void Awake() override;
    void OnDestroy() override;

    /// Whether the five subscriptions are in place.
    [[nodiscard]] bool Subscribed() const { return _subscribed; }

private:
    void Subscribe();
    void Unsubscribe();

    bool _subscribed = false;
};
