/*
 * Shows one line of text on a translucent bar and takes it down when Update sees that its time has
 * come. Show builds the bar only if none is up, then replaces the text and the deadline, so
 * messages never queue. Nothing expires without calls to Update, whose clock must be the one the
 * deadline was taken from.
 */
#include "platform/sdk/channel/LocalToast.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/channel/LocalOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {

LocalToast::~LocalToast() {
    Hide();
}

void LocalToast::Show(const std::string& text, double until) {
    if (Engine::Current() == nullptr) {
        return;
    }
    if (!_root) {
        GameObject& root = LocalOverlay::CreateRoot(OBJECT_NAME, SORT_ORDER);
        GameObject& bar = LocalOverlay::AnchoredChild("Bar", root, {0.1f, 0.015f}, {0.9f, 0.07f});
        LocalOverlay::AddBackdrop(bar, {0.08f, 0.08f, 0.1f, 0.88f}, false);
        _text = &LocalOverlay::AddText("Text", bar, {0.03f, 0.0f}, {0.97f, 1.0f}, 40);
        _root.Set(root);
    }
    _text->SetText(text);
    _until = until;
}

void LocalToast::Update(double now) {
    // The deadline itself counts as expired: with a deadline of 12.5, an update at 12.5 hides the
    // message.
    if (_root && now >= _until) {
        Hide();
    }
}

void LocalToast::Hide() {
    _text = nullptr;
    _root.Remove();
}

bool LocalToast::IsShown() const {
    return _root.IsShown();
}

std::string LocalToast::Text() const {
    const UI::Text* text = _text.Get();
    return text != nullptr ? text->Value : std::string();
}

} // namespace Platform
