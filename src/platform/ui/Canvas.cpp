/*
 * Keeps a list of enabled canvases, sizes each root to the screen and hands the roots out in
 * drawing order. OnEnable and OnDisable maintain the list, while Awake finds the rectangle that
 * UpdateRoot and Rect dereference, so it must run before them. DrawList relies on its elements'
 * world matrices being in pixels, which the scale and position set in UpdateRoot provide.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>

namespace Platform {

using UI::CanvasScaler;
using UI::RectTransform;

namespace {

// Created on first use, so it exists whenever the first canvas needs it.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
std::uint64_t nextEnableOrder = 0;

const bool registeredModes = [] {
    RegisterEnumNames<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}});
    return true;
}();

} // namespace

REFLECT_COMPONENT(Canvas) {
    type.Field("Mode", &Canvas::Mode)
        .Field("SortOrder", &Canvas::SortOrder)
        .Field("PlaneDistance", &Canvas::PlaneDistance)
        .Field("WorldCamera", &Canvas::WorldCamera);
}

void Canvas::Awake() {
    _rect = &RectTransform::Require(GetGameObject());
}

void Canvas::OnEnable() {
    // Enabling a canvas again gives it a new, higher number, which moves it behind the others of
    // equal sort order in the list.
    _enableOrder = ++nextEnableOrder;
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

Canvas::~Canvas() {
    // Covers a canvas destroyed while still listed; if OnDisable already removed it, the erase
    // finds nothing.
    std::erase(EnabledCanvases(), this);
}

// For example, 2160 x 3840 pixels with a scale factor of 2 give a root of 1080 x 1920 units; a
// pivot of (0.5, 0.5) puts it at pixel (1080, 1920).
void Canvas::UpdateRoot(glm::vec2 screenPixels) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    _scaleFactor = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(screenPixels) : 1.0f;
    Transform& transform = GetTransform();
    if (transform.LocalScale() != glm::vec3(_scaleFactor, _scaleFactor, 1.0f)) {
        transform.SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    }
    // The root's local position is in pixels: the pivot lands on the screen point it names.
    _rect->SetRootRect(screenPixels / _scaleFactor, screenPixels * _rect->Pivot);
}

std::vector<Canvas*> Canvas::Roots() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : EnabledCanvases()) {
        const Transform* parent = canvas->GetTransform().Parent();
        // The search begins at the parent, so a canvas is not taken for its own ancestor. Nested
        // canvases are left out.
        if (parent == nullptr || parent->GetGameObject().GetComponentInParent<Canvas>() == nullptr) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder : a->_enableOrder < b->_enableOrder;
    });
    return roots;
}

} // namespace Platform
