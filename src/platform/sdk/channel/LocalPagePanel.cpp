/*
 * Shows a titled text page on an overlay canvas, with a button that closes it. The first Show
 * builds the object tree, and later calls while it is up only change the two texts. Hide, reached
 * from the close button, a caller or the destructor, drops the references and removes the root, so
 * the next Show builds afresh.
 */
#include "platform/sdk/channel/LocalPagePanel.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/channel/LocalOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {

LocalPagePanel::~LocalPagePanel() {
    Hide();
}

void LocalPagePanel::Show(const std::string& title, const std::string& body) {
    if (Engine::Current() == nullptr) {
        return;
    }
    if (!_root) {
        Build();
    }
    _title->SetText(title);
    _body->SetText(body);
}

void LocalPagePanel::Hide() {
    // The widget references go before the root: Title, Body and CloseButton report a closed panel
    // straight away, although the objects last until the end of the frame. Calling this on a
    // closed panel does nothing more.
    _title = nullptr;
    _body = nullptr;
    _close = nullptr;
    _root.Remove();
}

bool LocalPagePanel::IsShown() const {
    return _root.IsShown();
}

GameObject* LocalPagePanel::Root() const {
    return _root.Get();
}

std::string LocalPagePanel::Title() const {
    const UI::Text* title = _title.Get();
    return title != nullptr ? title->Value : std::string();
}

std::string LocalPagePanel::Body() const {
    const UI::Text* body = _body.Get();
    return body != nullptr ? body->Value : std::string();
}

UI::Button* LocalPagePanel::CloseButton() const {
    return _close.Get();
}

void LocalPagePanel::Build() {
    GameObject& root = LocalOverlay::CreateRoot(OBJECT_NAME, SORT_ORDER);
    LocalOverlay::AddBackdrop(root, {0.97f, 0.96f, 0.93f, 1.0f}, true);

    UI::Text& title = LocalOverlay::AddText("Title", root, {0.06f, 0.88f}, {0.94f, 0.96f}, 60);
    title.Color = {0.12f, 0.12f, 0.16f, 1.0f};
    UI::Text& body = LocalOverlay::AddText("Body", root, {0.08f, 0.15f}, {0.92f, 0.86f}, 34);
    body.Alignment = UI::TextAnchor::UpperLeft;
    body.Color = {0.2f, 0.2f, 0.24f, 1.0f};

    // On a 1080 x 1920 canvas these corners give a button 432 units wide (0.4 x 1080) and about
    // 134 high (0.07 x 1920).
    GameObject& closeObject = LocalOverlay::AnchoredChild("Close", root, {0.3f, 0.04f}, {0.7f, 0.11f});
    auto* face = closeObject.AddComponent<UI::Image>();
    face->Color = {0.25f, 0.55f, 0.95f, 1.0f};
    auto* close = closeObject.AddComponent<UI::Button>();
    LocalOverlay::AddText("Label", closeObject, {0.0f, 0.0f}, {1.0f, 1.0f}, 48).SetText("CLOSE");
    // The listener keeps a raw pointer to this panel, which is why the panel cannot be copied.
    // Hide may run from inside the click because the button's destruction is put off to the end of
    // the frame.
    close->OnClick.AddListener([this] { Hide(); });

    _root.Set(root);
    _title = &title;
    _body = &body;
    _close = close;
}

} // namespace Platform
