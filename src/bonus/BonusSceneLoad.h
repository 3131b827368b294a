#pragma once

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

#include <functional>
#include <string>

/// Loads one bonus room on top of the victory flow: hides every screen, loads the room's scene and
/// reports once it is the current scene, or that it never will be because it is broken.
class BonusSceneLoad {
public:
    BonusSceneLoad(int buildIndex, std::string what) : _buildIndex(buildIndex), _what(std::move(what)) {}
    ~BonusSceneLoad() { Stop(); }
    BonusSceneLoad(const BonusSceneLoad&) = delete;
    BonusSceneLoad& operator=(const BonusSceneLoad&) = delete;

    /// Starts the load; false (logged) when there is no scene service to load with.
    bool Start(std::function<void()> onLoaded, std::function<void()> onBroken);

    /// Binds a button to a service's handler; a click after the service is gone does nothing.
    template <typename S>
    static void BindClick(const Platform::Ref<Platform::UI::Button>& button, const Platform::Ref<S>& service,
                          void (S::*handler)()) {
        if (button) {
            button->OnClick.AddListener([service, handler] {
                if (S* alive = service.Get()) {
                    (alive->*handler)();
                }
            });
        }
    }

private:
    void OnLoaded();
    void OnFailed(int buildIndex);
    void Stop();

    int _buildIndex;
    std::string _what;
    std::function<void()> _onLoaded;
    std::function<void()> _onBroken;
    int _loadedId = -1;
    int _failedId = -1;
};
