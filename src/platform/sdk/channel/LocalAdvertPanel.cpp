#include "platform/sdk/channel/LocalAdvertPanel.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Platform {

namespace {

GameObject& StretchedChild(const char* name, GameObject& parent) {
    GameObject* child = GameObject::Create(name, parent.GetScene());
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    UI::RectTransform::Require(*child).StretchToParent();
    return *child;
}

int WholeSecondsLeft(double secondsLeft) {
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
    if (seconds != _secondsShown) {
        _secondsShown = seconds;
        WriteCaption();
    }
}

void LocalAdvertPanel::Hide() {
    GameObject* root = _root.Get();
    _root = nullptr;
    _caption = nullptr;
    if (root == nullptr || Engine::Current() == nullptr) {
        return;
    }
    // Inactive at once, so it neither draws nor takes touches for the rest of the frame.
    root->SetActive(false);
    Destroy(root);
}

bool LocalAdvertPanel::IsShown() const {
    const GameObject* root = _root.Get();
    return root != nullptr && root->ActiveInHierarchy();
}

GameObject* LocalAdvertPanel::Root() const {
    return _root.Get();
}

std::string LocalAdvertPanel::Caption() const {
    const UI::Text* caption = _caption.Get();
    return caption != nullptr ? caption->Value : std::string();
}

void LocalAdvertPanel::Build() {
    SceneManager& scenes = Engine::Current()->Scenes();
    Scene* scene = scenes.GetSceneByName(SCENE_NAME);
    if (scene == nullptr) {
        scene = scenes.CreateScene(SCENE_NAME);
    }
    GameObject* root = GameObject::Create(OBJECT_NAME, scene);
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->ReferenceResolution = {1080.0f, 1920.0f};
    scaler->MatchWidthOrHeight = 0.5f;
    root->AddComponent<Canvas>()->SortOrder = SORT_ORDER;

    auto* backdrop = StretchedChild("Backdrop", *root).AddComponent<UI::Image>();
    backdrop->Color = {0.06f, 0.06f, 0.09f, 0.94f};
    backdrop->RaycastTarget = true; // the touch stops here

    auto* caption = StretchedChild("Caption", *root).AddComponent<UI::Text>();
    caption->Alignment = UI::TextAnchor::MiddleCenter;
    caption->FontSize = 72;
    caption->Color = {1.0f, 1.0f, 1.0f, 1.0f};
    caption->RaycastTarget = false;

    _root = root;
    _caption = caption;
}

void LocalAdvertPanel::WriteCaption() {
    if (UI::Text* caption = _caption.Get()) {
        caption->SetText(fmt::format("ADVERT\n{0}\n{1}", _place, _secondsShown));
    }
}

} // namespace Platform
