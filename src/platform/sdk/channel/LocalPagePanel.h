#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/sdk/channel/LocalOverlay.h"

#include <string>

namespace Platform {

namespace UI {
class Button;
class Text;
} // namespace UI

/// A text page the local channel opens over the game (its privacy policy, its user agreement): a
/// title, the page's text and a close button. It takes every touch until it is closed.
class LocalPagePanel {
public:
    static constexpr const char* OBJECT_NAME = "PagePanel";
    static constexpr int SORT_ORDER = 31990; ///< Above every screen, below a playing advert.

    LocalPagePanel() = default;
    ~LocalPagePanel();
    LocalPagePanel(const LocalPagePanel&) = delete;
    LocalPagePanel& operator=(const LocalPagePanel&) = delete;

    /// Opens the panel on a page; a page already open is replaced.
    void Show(const std::string& title, const std::string& body);
    /// Closes the panel (its objects go at the end of the frame).
    void Hide();

    [[nodiscard]] bool IsShown() const;
    /// The panel's root object; null while it is closed.
    [[nodiscard]] GameObject* Root() const;
    [[nodiscard]] std::string Title() const;
    [[nodiscard]] std::string Body() const;
    /// The close button; null while the panel is closed.
    [[nodiscard]] UI::Button* CloseButton() const;

private:
    void Build();

    LocalOverlay::Root _root;
    Ref<UI::Text> _title;
    Ref<UI::Text> _body;
    Ref<UI::Button> _close;
};

} // namespace Platform
