#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/sdk/channel/LocalOverlay.h"

#include <string>

namespace Platform {

namespace UI {
class Text;
}

/// What the local channel shows while a full-screen advert plays: a panel over every other canvas
/// with the place and the seconds left. It takes every touch, so the game under it waits for the
/// advert to end. Its objects live in a scene of their own; without a renderer they still come and go.
class LocalAdvertPanel {
public:
    static constexpr const char* SCENE_NAME = LocalOverlay::SCENE_NAME;
    static constexpr const char* OBJECT_NAME = "AdvertPanel";
    static constexpr int SORT_ORDER = 32000; ///< Above every screen and the fade curtain.

    LocalAdvertPanel() = default;
    ~LocalAdvertPanel();
    LocalAdvertPanel(const LocalAdvertPanel&) = delete;
    LocalAdvertPanel& operator=(const LocalAdvertPanel&) = delete;

    /// Puts the panel up for the advert of a place; secondsLeft in real seconds.
    void Show(const std::string& place, double secondsLeft);
    /// Updates the countdown; real seconds, shown rounded up.
    void SetSecondsLeft(double secondsLeft);
    /// Takes the panel down (its objects go at the end of the frame).
    void Hide();

    [[nodiscard]] bool IsShown() const;
    /// The panel's root object; null while it is not shown.
    [[nodiscard]] GameObject* Root() const;
    /// The text on the panel now ("" while it is not shown).
    [[nodiscard]] std::string Caption() const;

private:
    void Build();
    void WriteCaption();

    std::string _place;
    int _secondsShown = 0;
    LocalOverlay::Root _root;
    Ref<UI::Text> _caption;
};

} // namespace Platform
