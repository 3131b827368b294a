#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Platform::UI {

class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class Image;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class ReferenceFrame;
class Text;

/// The UI components of one element, looked up once and again only when its components change
/// (the per-frame passes would otherwise spend most of their time in type lookups).
struct UIParts {
    Ref<Graphic> Visual;
    Ref<LayoutGroup> Layout;
    Ref<ContentSizeFitter> Fitter;
    Ref<CanvasGroup> Group;
    Ref<LayoutElement> Element;
    Ref<Text> Label;
    Ref<Image> Picture;
    Ref<RectMask2D> Clipper;
    Ref<ReferenceFrame> Frame;
};

/// Place and size of a UI element inside its parent's rectangle. The anchors are fractions of
/// the parent rectangle, the pivot a fraction of this one; rotation and scale are the object's
/// transform. The layout pass keeps the transform's local position on the pivot.
class RectTransform : public Component {
public:
    glm::vec2 AnchorMin{0.5f};        ///< Lower-left anchor, fraction of the parent rectangle.
    glm::vec2 AnchorMax{0.5f};        ///< Upper-right anchor, fraction of the parent rectangle.
    glm::vec2 Pivot{0.5f};            ///< Point the element turns and scales about, fraction of its size.
    glm::vec2 AnchoredPosition{0.0f}; ///< Pivot offset from the anchor reference point, UI units.
    glm::vec2 SizeDelta{100.0f};      ///< Size minus the anchor span, UI units.

    RectTransform();
    ~RectTransform() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;
    void OnEnable() override;
    void OnDisable() override;

    /// The rectangle in local units relative to the pivot, as of the last layout.
    [[nodiscard]] const Rect& GetRect() const { return _rect; }
    [[nodiscard]] glm::vec2 Size() const { return _rect.Size; }
    /// The size the fields give inside the parent's current rectangle (before this element's own layout).
    [[nodiscard]] glm::vec2 AuthoredSize() const;

    /// Recomputes the rectangle from the parent's rectangle and moves the transform onto the pivot.
    void Recalculate();
    /// The same with a known parent rectangle (the layout pass walks top-down).
    void Recalculate(const Rect& parentRect);
    /// Sets the whole rectangle directly (the root canvas, which has no parent rectangle).
    void SetRootRect(glm::vec2 size, glm::vec2 pivotPosition);
    /// Counts every rectangle or placement that really changed: a layout pass that leaves the
    /// count alone has settled.
    [[nodiscard]] static std::uint64_t Moves();
    /// Counts a change the layout made to an element's transform outside SetRootRect.
    static void NoteMove();

    /// Sets the size along an axis (0 x, 1 y) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Anchors to the parent's top-left corner and places the element at an inset from it (layouts).
    void SetTopLeftPlacement(glm::vec2 inset, glm::vec2 size);
    /// Stretches the element over the whole parent.
    void StretchToParent();

    /// Corners in world space (screen pixels for an overlay canvas): bottom-left, top-left, top-right,
    /// bottom-right.
    [[nodiscard]] std::array<glm::vec3, 4> WorldCorners() const;
    /// Bounding rectangle of the world corners, screen pixels.
    [[nodiscard]] Rect ScreenRect() const;
    /// Local point (relative to the pivot) under a screen point; false when the plane is edge-on.
    [[nodiscard]] bool ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2& local) const;
    [[nodiscard]] bool ContainsScreenPoint(glm::vec2 screen) const;

    /// The rectangle of the parent element (zero when there is none).
    [[nodiscard]] RectTransform* ParentRect() const;
    /// The nearest canvas at or above this element.
    [[nodiscard]] Canvas* GetCanvas() const;

    /// The RectTransform of an object, added when it has none.
    static RectTransform& Require(GameObject& object);

    /// The UI components on this element's object.
    const UIParts& Parts();
    /// The children that are UI elements, in sibling order (inactive ones included).
    const std::vector<RectTransform*>& ChildRects();
    /// The same as last found, unchecked: only while a layout snapshot vouches for the tree.
    [[nodiscard]] const std::vector<RectTransform*>& KnownChildRects() const { return _childRects; }
    /// The nearest canvas at or above, remembered while the parent stays the same.
    [[nodiscard]] Canvas* CachedCanvas();

private:
    struct ChildEntry {
        const Transform* Child = nullptr;
        size_t Count = 0;
        const Component* Back = nullptr;
        Ref<RectTransform> Rect;
        bool HadRect = false;
    };
    static const Component* BackOf(const GameObject& object);

    Rect _rect;
    UIParts _parts;
    size_t _partsCount = SIZE_MAX;
    const Component* _partsBack = nullptr;
    std::vector<ChildEntry> _childEntries;
    std::vector<RectTransform*> _childRects;
    mutable const Transform* _parentKey = nullptr;
    mutable size_t _parentCount = SIZE_MAX;
    mutable Ref<RectTransform> _parentRect;
    const Transform* _canvasParent = nullptr;
    Ref<Canvas> _canvas;
    bool _canvasKnown = false;
    bool _canvasHad = false;
};

} // namespace Platform::UI
