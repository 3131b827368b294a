#pragma once

#include "frame/ISceneService.h"
#include "platform/engine/Component.h"

#include <set>

/// Swaps the one game scene that sits on top of the persistent scenes, behind the fade curtain:
/// shuts the old scene down, unloads it (and its 3D backdrop), loads the new one and reports it.
class SceneService final : public Platform::Component, public ISceneService {
public:
    static inline ISceneService* Instance = nullptr;
    /// Build index of the loaded 3D backdrop scene, -1 when none.
    static inline int Loaded3DSchemeIndex = -1;
    /// Number of scenes in the scene list.
    static int ScenesCount();

    void Awake() override;
    /// Without a bootstrap (a level opened on its own), takes the active scene as the current one.
    void Start() override;
    void OnDestroy() override;

    void BeginLoadScene(int buildIndex, bool init) override;
    void UnloadCurrentScene() override;
    Platform::Routine LoadScene(int buildIndex, bool init, bool isRestart) override;
    /// Unloads one scene and waits until the engine is done; ends at once if the engine refuses.
    Platform::Routine UnloadScene(int index);

    [[nodiscard]] int BuildIndex() const override { return _currentBuildIndex; }
    [[nodiscard]] int ActiveSceneBuildIndex() const override;
    [[nodiscard]] bool IsRestart() const override { return _isRestart; }

private:
    Platform::Routine UnloadRoutine();
    /// Runs the curtain's Show when there is a curtain.
    static Platform::Routine ShowCurtain(bool show);
    /// Reports a load that failed; lifts the curtain unless a listener went on with another load.
    Platform::Routine FailLoad(int buildIndex);

    int _currentBuildIndex = -1;
    bool _isRestart = false;
    std::set<int> _broken; ///< Scenes that failed to load; the engine has named their files.
    int _loadsStarted = 0;
};
