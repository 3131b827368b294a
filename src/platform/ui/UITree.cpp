/*
 * Flattens the root canvases into one list of graphics in draw order and answers hit tests from
 * it. A refresh skips the layout pass for a canvas whose snapshot still holds, then walks its
 * rectangles, handing alpha, touch blocking and clip area down by value so siblings do not affect
 * each other. Hit tests see the tree as of the last refresh.
 */
#include "platform/ui/UITree.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Platform::UI {

void UITree::Refresh(glm::vec2 screenPixels) {
    _entries.clear();
    const std::vector<Canvas*> roots = Canvas::Roots();
    // Snapshots are keyed by address, so a stale one could otherwise be taken for that of a new
    // canvas created at the same address.
    std::erase_if(_snapshots,
                  [&](const auto& entry) { return std::ranges::find(roots, entry.first) == roots.end(); });
    for (Canvas* canvas : roots) {
        if (!canvas->IsActiveAndEnabled()) {
            continue;
        }
        canvas->UpdateRoot(screenPixels);
        LayoutSnapshot& snapshot = _snapshots[canvas];
        bool known = snapshot.StillHolds(*canvas);
        if (!known) {
            LayoutUtility::RebuildChildren(canvas->Rect());
            ++_layoutPasses;
            // Settled: nothing moved since the last refresh, this pass included.
            known = snapshot.NothingMoved();
            // A pass that moved something is not captured, so one pass is not enough to settle a
            // changed canvas: a later one must find everything in place.
            if (known) {
                snapshot.Capture(*canvas);
            } else {
                snapshot.Forget();
            }
        }
        snapshot.NoteMoves();
        // A held or fresh snapshot has checked every child list the walk takes.
        Visit(canvas->Rect(), canvas, 1.0f, true, false, {}, known);
    }
}

void UITree::Visit(RectTransform& element, Canvas* root, float alpha, bool raycasts, bool clipped, Rect clip,
                   bool known) {
    const UIParts& parts = element.Parts();
    if (const CanvasGroup* group = parts.Group.Get(); group != nullptr && group->Enabled()) {
        // Under a parent at 0.5, a group at 0.5 gives 0.25, or 0.5 if it ignores parent groups.
        alpha = group->IgnoreParentGroups ? group->Alpha : alpha * group->Alpha;
        raycasts = group->IgnoreParentGroups ? group->BlocksRaycasts : raycasts && group->BlocksRaycasts;
    }
    if (const RectMask2D* mask = parts.Clipper.Get(); mask != nullptr && mask->Enabled()) {
        const Rect area = element.ScreenRect();
        // The first mask's area is taken whole, because clip means nothing until clipped is set;
        // nested masks can only narrow it.
        clip = clipped ? clip.Intersect(area) : area;
        clipped = true;
    }
    // A disabled graphic drops out alone and its children are still visited, whereas an inactive
    // child object below takes its whole subtree with it.
    if (Graphic* graphic = parts.Visual.Get(); graphic != nullptr && graphic->IsActiveAndEnabled()) {
        _entries.push_back({graphic, root, alpha, raycasts && graphic->RaycastTarget, clipped, clip});
    }
    for (RectTransform* child : known ? element.KnownChildRects() : element.ChildRects()) {
        if (child->GetGameObject().ActiveSelf()) {
            Visit(*child, root, alpha, raycasts, clipped, clip, known);
        }
    }
}

GameObject* UITree::Raycast(glm::vec2 screen) const {
    // Walking backwards meets the last drawn graphic first; a miss falls through to whatever lies
    // beneath.
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (!it->Raycastable || (it->Clipped && !it->Clip.Contains(screen))) {
            continue;
        }
        glm::vec2 local;
        const RectTransform& rect = it->Target->GetRectTransform();
        if (rect.ScreenPointToLocalPoint(screen, local) && rect.GetRect().Contains(local) &&
            it->Target->HitsLocalPoint(local)) {
            return &it->Target->GetGameObject();
        }
    }
    return nullptr;
}

} // namespace Platform::UI
