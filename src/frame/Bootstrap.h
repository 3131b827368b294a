#pragma once

#include "frame/GameEventsListener.h"
#include "frame/IBootstrap.h"
#include "platform/engine/Routine.h"

/// Lives in the bootstrap scene: shows the splash screen until the remote configuration is read,
/// loads the player's level, and advances the stored level on every victory.
class Bootstrap final : public GameEventsListener, public IBootstrap {
public:
    /// The bootstrap of a normal launch; null when a level scene was opened on its own.
    static inline IBootstrap* Instance = nullptr;

    /// Subscribes to the game events and registers as the bootstrap.
    void Awake() override;
    /// Starts the splash routine.
    void Start() override;
    void OnDestroy() override;
    /// Adds 1 to the stored level and saves at once.
    void GameVictoryEvent(bool isStage) override;

private:
    Platform::Routine SplashRoutine();
    /// Starts the stored level's scene and tells the channel the game has begun.
    void LoadPlayerLevel();
};
