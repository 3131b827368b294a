/*
 * Builds the canvas roots, anchored children, texts and backdrops that the channel's page panel
 * and toast are made of. CreateRoot finds or makes the shared scene and puts a scaled canvas in
 * it; the other builders hang children below that root, and all of them go through AnchoredChild
 * for parenting and anchors. Root then keeps a reference to the finished tree, answers whether it
 * is showing and takes it down.
 */
#include "platform/sdk/channel/LocalOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::LocalOverlay {

GameObject& CreateRoot(const char* name, int sortOrder) {
    SceneManager& scenes = Engine::Current()->Scenes();
    Scene* scene = scenes.GetSceneByName(SCENE_NAME);
    if (scene == nullptr) {
        scene = scenes.CreateScene(SCENE_NAME);
    }
    GameObject* root = GameObject::Create(name, scene);
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->ReferenceResolution = {1080.0f, 1920.0f};
    // Halfway between width and height, blended in log space: a 2160 x 1920 screen is 2 times the
    // reference width and 1 times its height, so the scale is 2^0.5, about 1.41.
    scaler->MatchWidthOrHeight = 0.5f;
    root->AddComponent<Canvas>()->SortOrder = sortOrder;
    return *root;
}

GameObject& StretchedChild(const char* name, GameObject& parent) {
    return AnchoredChild(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f});
}

GameObject& AnchoredChild(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    GameObject* child = GameObject::Create(name, parent.GetScene());
    child->GetTransform().SetParent(&parent.GetTransform(), false);
    UI::RectTransform& rect = UI::RectTransform::Require(*child);
    rect.StretchToParent();
    // The anchors are written after the stretch, so the caller's corners are the ones that stay.
    rect.AnchorMin = anchorMin;
    rect.AnchorMax = anchorMax;
    return *child;
}

UI::Text& AddText(const char* name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                  int fontSize) {
    auto* text = AnchoredChild(name, parent, anchorMin, anchorMax).AddComponent<UI::Text>();
    text->Alignment = UI::TextAnchor::MiddleCenter;
    text->FontSize = fontSize;
    text->Color = {1.0f, 1.0f, 1.0f, 1.0f};
    text->RaycastTarget = false;
    return *text;
}

void AddBackdrop(GameObject& parent, glm::vec4 colour, bool blocking) {
    auto* backdrop = StretchedChild("Backdrop", parent).AddComponent<UI::Image>();
    backdrop->Color = colour;
    backdrop->RaycastTarget = blocking;
}

bool Root::IsShown() const {
    const GameObject* root = _root.Get();
    return root != nullptr && root->ActiveInHierarchy();
}

void Root::Remove() {
    GameObject* root = _root.Get();
    // The reference is dropped before anything else, so the holder reads as empty at once and can
    // be given a new root while the old one still waits for destruction.
    _root = nullptr;
    // With no engine running, only the reference is cleared.
    if (root == nullptr || Engine::Current() == nullptr) {
        return;
    }
    root->SetActive(false);
    Destroy(root);
}

} // namespace Platform::LocalOverlay
