#pragma once

/// The in-level HUD as level objects reach it; the UI installs it.
class IGameHud {
public:
    virtual ~IGameHud() = default;

    /// The HUD in use; null without the game UI (tests, tools).
    [[nodiscard]] static IGameHud* Current() { return _current; }
    /// Installs a HUD (null removes it).
    static void Use(IGameHud* hud) { _current = hud; }
    /// Removes hud if it is still the installed one.
    static void Release(const IGameHud* hud) {
        if (_current == hud) {
            _current = nullptr;
        }
    }

    /// Shows count keys arriving after start keys already held.
    virtual void ShowKeys(int start, int count) = 0;

private:
    static inline IGameHud* _current = nullptr;
};
