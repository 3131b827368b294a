#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/sdk/channel/LocalOverlay.h"

#include <string>

namespace Platform {

namespace UI {
class Text;
}

/// A short message the local channel shows near the bottom of the screen for a few real seconds
/// ("no advert available"). It never takes a touch: the game goes on under it.
class LocalToast {
public:
    static constexpr const char* OBJECT_NAME = "Toast";
    static constexpr int SORT_ORDER = 31995; ///< Above the pages, below a playing advert.

    LocalToast() = default;
    ~LocalToast();
    LocalToast(const LocalToast&) = delete;
    LocalToast& operator=(const LocalToast&) = delete;

    /// Shows text until the real time until (seconds since start-up); a message already up is
    /// replaced and its time starts again.
    void Show(const std::string& text, double until);
    /// Takes the message down once its time is up.
    void Update(double now);
    void Hide();

    [[nodiscard]] bool IsShown() const;
    /// The message on screen ("" when none is).
    [[nodiscard]] std::string Text() const;

private:
    LocalOverlay::Root _root;
    Ref<UI::Text> _text;
    double _until = 0.0;
};

} // namespace Platform
