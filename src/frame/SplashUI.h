#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <vector>

/// The splash screen's progress bar and objects, found through Instance.
class SplashUI : public Platform::Component {
public:
    static inline SplashUI* Instance = nullptr;

    std::vector<Platform::Ref<Platform::GameObject>> Objects; ///< Shown and hidden together.

    void Awake() override;
    void OnDestroy() override;

    /// Sets the bar's fill, 0..1; every update is reported to the channel statistics.
    void SetProgress(float progress);
    /// Shows or hides every splash object.
    void SetObjectsActive(bool active);

    [[nodiscard]] float Progress() const { return _progress; }
    [[nodiscard]] bool ObjectsActive() const { return _objectsActive; }

private:
    float _progress = 0.0f;
    bool _objectsActive = false;
};
