/*
 * Keeps one overlay panel whose caption shows the advert's place and a countdown in whole seconds.
 * Show builds the objects when none are up and otherwise only rewrites the caption; SetSecondsLeft
 * can then be called every frame, and Hide or the destructor removes the objects.
 */
#include "platform/sdk/channel/LocalAdvertPanel.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/channel/LocalOverlay.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Platform {

namespace {

int WholeSecondsLeft(double secondsLeft) {
    // Rounds up so that 0 appears only once the time has run out: 1.2 gives 2, 0.1 gives 1, and
    // -0.3 is raised to 0 first.
    return static_cast<int>(std::ceil(std::max(0.0, secondsLeft)));
}

} // namespace

LocalAdvertPanel::~LocalAdvertPanel() {
    Hide();
}

void LocalAdvertPanel::Show(const std::string& place, double secondsLeft) {
    if (Engine::Current() == nullptr) {
        return;
    }
    _place = place;
    _secondsShown = WholeSecondsLeft(secondsLeft);
    if (!_root) {
        Build();
    }
    WriteCaption();
}

void LocalAdvertPanel::SetSecondsLeft(double secondsLeft) {
    const int seconds = WholeSecondsLeft(secondsLeft);
    // Rewrites the text only when the whole number changes, not on each frame.
    if (seconds != _secondsShown) {
        _secondsShown = seconds;
        WriteCaption();
    }
}

void LocalAdvertPanel::Hide() {
    _caption = nullptr;
    _root.Remove();
}

bool LocalAdvertPanel::IsShown() const {
    return _root.IsShown();
}

GameObject* LocalAdvertPanel::Root() const {
    return _root.Get();
}

std::string LocalAdvertPanel::Caption() const {
    const UI::Text* caption = _caption.Get();
    return caption != nullptr ? caption->Value : std::string();
}

void LocalAdvertPanel::Build() {
    GameObject& root = LocalOverlay::CreateRoot(OBJECT_NAME, SORT_ORDER);
    LocalOverlay::AddBackdrop(root, {0.06f, 0.06f, 0.09f, 0.94f}, true); // the touch stops here
    _caption = &LocalOverlay::AddText("Caption", root, {0.0f, 0.0f}, {1.0f, 1.0f}, 72);
    _root.Set(root);
}

void LocalAdvertPanel::WriteCaption() {
    // Does nothing when the caption reference is empty, as it is after Hide.
    if (UI::Text* caption = _caption.Get()) {
        caption->SetText(fmt::format("ADVERT\n{0}\n{1}", _place, _secondsShown));
    }
}

} // namespace Platform
