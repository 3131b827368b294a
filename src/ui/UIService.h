#pragma once

#include "frame/GameEventsListener.h"

class IUIController;

/// Resets the screens whenever a scene is initialised as a game scene.
class UIService : public GameEventsListener {
public:
    /// The controller (the same object the locator's UI accessor returns).
    static IUIController* Instance();

    void GameInitEvent() override;
};
