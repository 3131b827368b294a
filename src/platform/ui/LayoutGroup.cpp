/*
 * Computes and applies the layout of a UI tree. LayoutUtility walks from parent to child: it fits
 * an element to its content, recalculates its rectangle, lets its layout group place the children,
 * then descends into them. Preferred sizes flow the other way, since a group's size is built from
 * those of its children, recursively. Groups share child filtering, padding and alignment through
 * their base class, and also write their settings to a LayoutTape. The parent's rectangle must be
 * current before its children are arranged, because their sizes and anchors are resolved against
 * it.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutSnapshot.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {
namespace {

const bool registeredConstraints = [] {
    RegisterEnumNames<GridConstraint>({{"Flexible", GridConstraint::Flexible},
                                       {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                       {"FixedRowCount", GridConstraint::FixedRowCount}});
    return true;
}();

} // namespace

REFLECT_COMPONENT(LayoutGroup) {
    type.Field("Padding", &LayoutGroup::Padding).Field("ChildAlignment", &LayoutGroup::ChildAlignment);
}
REFLECT_COMPONENT(HorizontalOrVerticalLayoutGroup) {
    type.Base<LayoutGroup>()
        .Field("Spacing", &HorizontalOrVerticalLayoutGroup::Spacing)
        .Field("ChildControlWidth", &HorizontalOrVerticalLayoutGroup::ChildControlWidth)
        .Field("ChildControlHeight", &HorizontalOrVerticalLayoutGroup::ChildControlHeight)
        .Field("ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::ChildForceExpandWidth)
        .Field("ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::ChildForceExpandHeight);
}
REFLECT_COMPONENT(HorizontalLayoutGroup) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}
REFLECT_COMPONENT(VerticalLayoutGroup) {
    type.Base<HorizontalOrVerticalLayoutGroup>();
}
REFLECT_COMPONENT(GridLayoutGroup) {
    type.Base<LayoutGroup>()
        .Field("CellSize", &GridLayoutGroup::CellSize)
        .Field("Spacing", &GridLayoutGroup::Spacing)
        .Field("Constraint", &GridLayoutGroup::Constraint)
        .Field("ConstraintCount", &GridLayoutGroup::ConstraintCount);
}

LayoutGroup::LayoutGroup() {
    LayoutSnapshot::Touch();
}
LayoutGroup::~LayoutGroup() {
    LayoutSnapshot::Touch();
}
void LayoutGroup::OnEnable() {
    LayoutSnapshot::Touch();
}
void LayoutGroup::OnDisable() {
    LayoutSnapshot::Touch();
}

// Subclasses call this first and then append their own values. A new setting that affects
// placement belongs here too, or the tape will not reflect it.
void LayoutGroup::WriteSettings(LayoutTape& tape) const {
    tape.Put(glm::vec2(Padding.x, Padding.y));
    tape.Put(glm::vec2(Padding.z, Padding.w));
    tape.Put(static_cast<std::uint64_t>(ChildAlignment));
}

void HorizontalOrVerticalLayoutGroup::WriteSettings(LayoutTape& tape) const {
    LayoutGroup::WriteSettings(tape);
    tape.Put(Spacing);
    // Four flags share one number, a bit each: controlling and expanding the width alone gives 1 +
    // 4 = 5.
    tape.Put(static_cast<std::uint64_t>(ChildControlWidth) |
             static_cast<std::uint64_t>(ChildControlHeight) << 1 |
             static_cast<std::uint64_t>(ChildForceExpandWidth) << 2 |
             static_cast<std::uint64_t>(ChildForceExpandHeight) << 3);
}

void GridLayoutGroup::WriteSettings(LayoutTape& tape) const {
    LayoutGroup::WriteSettings(tape);
    tape.Put(CellSize);
    tape.Put(Spacing);
    tape.Put(static_cast<std::uint64_t>(Constraint));
    // Going through 32 bits first keeps a negative count from being sign-extended into the upper
    // half.
    tape.Put(static_cast<std::uint64_t>(static_cast<std::uint32_t>(ConstraintCount)));
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (RectTransform* child : OwnRect().ChildRects()) {
        if (!child->GetGameObject().ActiveSelf()) {
            continue;
        }
        const LayoutElement* element = child->Parts().Element.Get();
        // A disabled LayoutElement has no say, so its IgnoreLayout is disregarded and the child
        // takes part.
        if (element == nullptr || !element->Enabled() || !element->IgnoreLayout) {
            children.push_back(child);
        }
    }
    return children;
}

RectTransform& LayoutGroup::OwnRect() const {
    return RectTransform::Require(GetGameObject());
}

glm::vec2 LayoutGroup::InnerSize() const {
    // Padding holds left, right, top and bottom in x, y, z and w. The result can be negative when
    // the padding exceeds the rectangle.
    return OwnRect().Size() - glm::vec2(Padding.x + Padding.y, Padding.z + Padding.w);
}

glm::vec2 LayoutGroup::AlignmentFraction() const {
    const int index = static_cast<int>(ChildAlignment);
    // Treats the alignment as a cell of a 3x3 grid, counted row by row from the top left. Index 5
    // gives column 2 and row 1, so (1.0, 0.5): right edge, middle height.
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis) const {
    // A controlled axis asks the child's content; otherwise the authored size is used, so a size
    // written by an earlier layout pass is not taken as input.
    return Controls(axis) ? LayoutUtility::PreferredSize(child, axis) : child.AuthoredSize()[axis];
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto children = LayoutChildren();
    const int cross = 1 - _axis;
    float along = 0.0f;
    float across = 0.0f;
    for (RectTransform* child : children) {
        along += ChildSize(*child, _axis);
        across = std::max(across, ChildSize(*child, cross));
    }
    // The guard matters because size() - 1 on an empty list would wrap to a huge unsigned number.
    if (!children.empty()) {
        along += Spacing * static_cast<float>(children.size() - 1);
    }
    glm::vec2 size;
    size[_axis] = along;
    size[cross] = across;
    return size + glm::vec2(Padding.x + Padding.y, Padding.z + Padding.w);
}

// Works in two passes: the first sums sizes and weights along the main axis, the second places the
// children once the spare room is shared out.
void HorizontalOrVerticalLayoutGroup::ArrangeChildren() {
    const auto children = LayoutChildren();
    if (children.empty()) {
        return;
    }
    const int cross = 1 - _axis;
    const glm::vec2 inner = InnerSize();
    const glm::vec2 align = AlignmentFraction();

    std::vector<float> sizes;
    std::vector<float> weights;
    float total = Spacing * static_cast<float>(children.size() - 1);
    float weightSum = 0.0f;
    for (RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, _axis));
        float weight = Controls(_axis) ? std::max(0.0f, LayoutUtility::FlexibleSize(*child, _axis)) : 0.0f;
        // Forced expansion gives each controlled child a weight of at least 1, so even those
        // without a flexible size grow.
        if (Controls(_axis) && Expands(_axis)) {
            weight = std::max(weight, 1.0f);
        }
        weights.push_back(weight);
        weightSum += weight;
        total += sizes.back();
    }
    float spare = inner[_axis] - total;
    // Shares the spare room by weight. With 300 inside, sizes 50 and 100 and spacing 10, 140 is
    // left; weights 1 and 3 add 35 and 105, giving 85 and 205, which fill the room exactly.
    if (spare > 0.0f && weightSum > 0.0f) {
        for (size_t i = 0; i < sizes.size(); ++i) {
            sizes[i] += spare * weights[i] / weightSum;
        }
        spare = 0.0f;
    }
    // Alignment moves the row only if room is left undistributed. When the children overflow,
    // spare is negative and the clamp keeps the first one at the padding, so the excess runs out
    // at the far end.
    float cursor = std::max(0.0f, spare) * align[_axis];
    const glm::vec2 topLeft(Padding.x, Padding.z);
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        float crossSize = ChildSize(child, cross);
        if (Controls(cross) && Expands(cross)) {
            crossSize = inner[cross];
        }
        glm::vec2 inset;
        glm::vec2 size;
        inset[_axis] = topLeft[_axis] + cursor;
        // Not clamped, unlike the main axis: a centred child larger than the room sticks out
        // equally on both sides.
        inset[cross] = topLeft[cross] + (inner[cross] - crossSize) * align[cross];
        size[_axis] = sizes[i];
        size[cross] = crossSize;
        child.SetTopLeftPlacement(inset, size);
        cursor += sizes[i] + Spacing;
    }
}

int GridLayoutGroup::Columns(int childCount) const {
    switch (Constraint) {
    case GridConstraint::FixedColumnCount:
        return std::max(1, ConstraintCount);
    case GridConstraint::FixedRowCount: {
        const int rows = std::max(1, ConstraintCount);
        // Rounds up so that no child is left over: 7 children in 3 rows need (7 + 2) / 3 = 3
        // columns.
        return std::max(1, (childCount + rows - 1) / rows);
    }
    case GridConstraint::Flexible:
        break;
    }
    // The last column needs no gap after it, so one spacing is added to the room before dividing.
    // A width of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns; the small extra
    // keeps rounding error from losing the third.
    const float room = InnerSize().x + Spacing.x + 0.001f;
    return std::max(1, static_cast<int>(std::floor(room / (CellSize.x + Spacing.x))));
}

// A flexible grid derives its columns from the width it has now, so its preferred height depends
// on the current rectangle. An empty grid counts as one column and no rows.
glm::vec2 GridLayoutGroup::PreferredSize() const {
    const int count = static_cast<int>(LayoutChildren().size());
    const int columns = std::min(std::max(count, 1), Columns(count));
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const auto span = [](int cells, float cell, float spacing) {
        return cells == 0 ? 0.0f : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing;
    };
    return {span(columns, CellSize.x, Spacing.x) + Padding.x + Padding.y,
            span(rows, CellSize.y, Spacing.y) + Padding.z + Padding.w};
}

void GridLayoutGroup::ArrangeChildren() {
    const auto children = LayoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    // Capped at the child count so the block is no wider than what it holds, and alignment centres
    // the real cells, not empty columns.
    const int columns = std::min(count, Columns(count));
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 block{static_cast<float>(columns) * CellSize.x +
                              static_cast<float>(columns - 1) * Spacing.x,
                          static_cast<float>(rows) * CellSize.y + static_cast<float>(rows - 1) * Spacing.y};
    // A block larger than the room gets a zero offset and starts at the padding.
    const glm::vec2 offset = glm::max(glm::vec2(0.0f), InnerSize() - block) * AlignmentFraction();
    for (int i = 0; i < count; ++i) {
        const glm::vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        const glm::vec2 inset = glm::vec2(Padding.x, Padding.z) + offset + cell * (CellSize + Spacing);
        children[static_cast<size_t>(i)]->SetTopLeftPlacement(inset, CellSize);
    }
}

// Takes the first source that applies: an explicit preferred size, a layout group, a text, a
// sprite, then the authored size. Negative means unset, so an explicit 0 counts as a choice and
// stops the search. The minimum size is applied last and wins over all of them.
float LayoutUtility::PreferredSize(RectTransform& element, int axis) {
    const UIParts& parts = element.Parts();
    float size = -1.0f;
    if (const LayoutElement* own = parts.Element.Get(); own != nullptr && own->Enabled()) {
        size = axis == 0 ? own->PreferredWidth : own->PreferredHeight;
    }
    if (size < 0.0f) {
        if (const LayoutGroup* group = parts.Layout.Get(); group != nullptr && group->Enabled()) {
            size = group->PreferredSize()[axis];
        } else if (Text* text = parts.Label.Get(); text != nullptr && text->Enabled()) {
            size = axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
        } else if (const Image* image = parts.Picture.Get(); image != nullptr && image->SourceImage) {
            size = static_cast<float>(axis == 0 ? image->SourceImage->Width() : image->SourceImage->Height());
        } else {
            size = element.AuthoredSize()[axis];
        }
    }
    return std::max(size, MinSize(element, axis));
}

float LayoutUtility::FlexibleSize(RectTransform& element, int axis) {
    const LayoutElement* own = element.Parts().Element.Get();
    if (own == nullptr || !own->Enabled()) {
        return 0.0f;
    }
    return std::max(0.0f, axis == 0 ? own->FlexibleWidth : own->FlexibleHeight);
}

float LayoutUtility::MinSize(RectTransform& element, int axis) {
    const LayoutElement* own = element.Parts().Element.Get();
    if (own == nullptr || !own->Enabled()) {
        return 0.0f;
    }
    return std::max(0.0f, axis == 0 ? own->MinWidth : own->MinHeight);
}

// Fitting comes before Recalculate because it changes SizeDelta, and the children come last
// because they need the final rectangle.
void LayoutUtility::Rebuild(RectTransform& element, const Rect& parentRect) {
    if (const ContentSizeFitter* fitter = element.Parts().Fitter.Get();
        fitter != nullptr && fitter->Enabled()) {
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? fitter->FitHorizontal : fitter->FitVertical) {
                const float span =
                    parentRect.Size[axis] * (element.AnchorMax[axis] - element.AnchorMin[axis]);
                // SizeDelta is what is added to the span between the anchors. With a parent of
                // 400, anchors 0.25 and 0.75 and a preferred size of 150, the span is 200 and the
                // delta is -50.
                element.SizeDelta[axis] = PreferredSize(element, axis) - span;
            }
        }
    }
    element.Recalculate(parentRect);
    if (const ReferenceFrame* frame = element.Parts().Frame.Get(); frame != nullptr && frame->Enabled()) {
        FitReference(element, frame->Reference);
    }
    RebuildChildren(element);
}

// The tighter axis decides one scale for both, and it never exceeds 1. An element of 540x1440 with
// a reference of 1080x1920 gives 0.5 and 0.75, so the scale is 0.5 and the rectangle becomes
// 1080x2880, which still covers 540x1440 in the parent's units. Axes with a size or reference of
// zero or less are left out.
void LayoutUtility::FitReference(RectTransform& element, glm::vec2 reference) {
    const glm::vec2 size = element.Size();
    float scale = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        if (reference[axis] > 0.0f && size[axis] > 0.0f) {
            scale = std::min(scale, size[axis] / reference[axis]);
        }
    }
    Transform& transform = element.GetTransform();
    const glm::vec3 current = transform.LocalScale();
    // Only a real change touches the transform: a write invalidates every matrix below.
    if (current.x != scale || current.y != scale) {
        transform.SetLocalScale({scale, scale, current.z});
        RectTransform::NoteMove();
    }
    if (scale < 1.0f) {
        element.SetRootRect(size / scale, glm::vec2(transform.LocalPosition()));
    }
}

void LayoutUtility::RebuildChildren(RectTransform& element) {
    if (LayoutGroup* group = element.Parts().Layout.Get(); group != nullptr && group->Enabled()) {
        // The group must place its children before the loop below, which resolves their rectangles
        // and then lays out their own contents.
        group->ArrangeChildren();
    }
    for (RectTransform* child : element.ChildRects()) {
        // Inactive children are skipped with their whole subtree and keep their old rectangles.
        if (child->GetGameObject().ActiveSelf()) {
            Rebuild(*child, element.GetRect());
        }
    }
}

void LayoutUtility::ForceRebuild(RectTransform& root) {
    const RectTransform* parent = root.ParentRect();
    if (parent == nullptr && root.GetGameObject().GetComponent<Canvas>() != nullptr) {
        RebuildChildren(root); // a root canvas is sized by the screen, not by a parent
        return;
    }
    // Without a parent the element is resolved against a default Rect, so the parent's rectangle
    // must already be up to date when there is one.
    Rebuild(root, parent != nullptr ? parent->GetRect() : Rect{});
}

} // namespace Platform::UI
