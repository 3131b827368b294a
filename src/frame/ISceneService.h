#pragma once

#include "platform/engine/Routine.h"

/// Loads one game scene at a time on top of the persistent scenes, behind the fade curtain.
class ISceneService {
public:
    virtual ~ISceneService() = default;

    /// Starts LoadScene on the scene service itself and returns at once.
    virtual void BeginLoadScene(int buildIndex, bool init) = 0;
    virtual void UnloadCurrentScene() = 0;
    /// Changes the current game scene; a routine the caller runs and may wait for.
    virtual Platform::Routine LoadScene(int buildIndex, bool init, bool isRestart) = 0;
    /// Build index of the current game scene.
    [[nodiscard]] virtual int BuildIndex() const = 0;
    [[nodiscard]] virtual int ActiveSceneBuildIndex() const = 0;
    /// Whether the current load restarts the same level.
    [[nodiscard]] virtual bool IsRestart() const = 0;
};
