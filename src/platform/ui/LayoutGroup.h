#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/TextLayout.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform::UI {

class LayoutTape;
class RectTransform;

/// Places the active children of its element. Padding is (left, right, top, bottom) in UI units.
class LayoutGroup : public Component {
public:
    glm::vec4 Padding{0.0f};
    TextAnchor ChildAlignment = TextAnchor::UpperLeft; ///< Where the children sit when they leave room.

    LayoutGroup();
    ~LayoutGroup() override;
    LayoutGroup(const LayoutGroup&) = delete;
    LayoutGroup& operator=(const LayoutGroup&) = delete;
    void OnEnable() override;
    void OnDisable() override;
    /// Writes every setting that decides where the children go (the layout's change check).
    virtual void WriteSettings(LayoutTape& tape) const;

    /// The size the group needs for its children, UI units.
    [[nodiscard]] virtual glm::vec2 PreferredSize() const = 0;
    /// Moves and sizes the children inside the group's current rectangle.
    virtual void ArrangeChildren() = 0;

protected:
    /// Children that take part: active and not ignoring layout, in sibling order.
    [[nodiscard]] std::vector<RectTransform*> LayoutChildren() const;
    [[nodiscard]] RectTransform& OwnRect() const;
    [[nodiscard]] glm::vec2 InnerSize() const;
    /// Alignment as fractions: 0 left/top, 0.5 centre, 1 right/bottom.
    [[nodiscard]] glm::vec2 AlignmentFraction() const;

private:
    mutable Ref<RectTransform> _ownRect;
};

/// Lays children in a row (horizontal) or a column (vertical) with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ChildControlWidth = false; ///< True: children get their preferred width (plus flexible share).
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false; ///< With control: children share spare width (cross axis: fill it).
    bool ChildForceExpandHeight = false;

    [[nodiscard]] glm::vec2 PreferredSize() const override;
    void ArrangeChildren() override;
    void WriteSettings(LayoutTape& tape) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : _axis(axis) {}

private:
    [[nodiscard]] bool Controls(int axis) const { return axis == 0 ? ChildControlWidth : ChildControlHeight; }
    [[nodiscard]] bool Expands(int axis) const {
        return axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    }
    [[nodiscard]] float ChildSize(RectTransform& child, int axis) const;
    int _axis;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

/// How a grid picks its number of columns.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Lays children in cells of one size, row by row from the top left.
class GridLayoutGroup final : public LayoutGroup {
public:
    glm::vec2 CellSize{100.0f};
    glm::vec2 Spacing{0.0f};
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    [[nodiscard]] glm::vec2 PreferredSize() const override;
    void ArrangeChildren() override;
    void WriteSettings(LayoutTape& tape) const override;
    /// Columns for a number of children at the current width.
    [[nodiscard]] int Columns(int childCount) const;
};

/// Preferred sizes of elements, and the layout pass over a tree.
class LayoutUtility {
public:
    /// What layouts give an element along an axis (0 x, 1 y): a LayoutElement's preferred size,
    /// a group's, a text's, an image's sprite size, or else its current size.
    static float PreferredSize(RectTransform& element, int axis);
    static float FlexibleSize(RectTransform& element, int axis);
    static float MinSize(RectTransform& element, int axis);
    /// Recomputes rectangles and layouts from this element down (children after their parent).
    static void ForceRebuild(RectTransform& root);
    /// The same for an element whose parent rectangle is already known.
    static void Rebuild(RectTransform& element, const struct Rect& parentRect);
    /// Arranges the element's children and rebuilds each of them (its own rectangle is known).
    static void RebuildChildren(RectTransform& element);
    /// Shrinks the element's units until a layout of the reference size fits its rectangle.
    static void FitReference(RectTransform& element, glm::vec2 reference);
};

} // namespace Platform::UI
