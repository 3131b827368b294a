/*
 * Turns anchors, pivot, offset and size delta into a rectangle and a local position for the
 * transform. Both Recalculate overloads end in SetRootRect, which counts real changes in a counter
 * shared by all elements. Parents have to be computed before their children, because a child works
 * from its parent's stored rectangle. Parts, ChildRects, ParentRect and CachedCanvas keep earlier
 * lookups and test them against cheap signs of change before reuse.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutSnapshot.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

REFLECT_COMPONENT(RectTransform) {
    type.Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("Pivot", &RectTransform::Pivot)
        .Field("AnchoredPosition", &RectTransform::AnchoredPosition)
        .Field("SizeDelta", &RectTransform::SizeDelta);
}

RectTransform::RectTransform() {
    LayoutSnapshot::Touch();
}
RectTransform::~RectTransform() {
    // Snapshots hold raw pointers to elements; the new generation makes them give up their record
    // before following this one.
    LayoutSnapshot::Touch();
}
void RectTransform::OnEnable() {
    LayoutSnapshot::Touch();
}
void RectTransform::OnDisable() {
    LayoutSnapshot::Touch();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (parent == nullptr) {
        return nullptr;
    }
    const size_t count = parent->GetGameObject().Components().size();
    // The parent's component count stands in for a change among its components. A parent without a
    // RectTransform leaves the reference empty, so it is searched again on each call.
    if (parent != _parentKey || count != _parentCount || (_parentRect.Get() == nullptr)) {
        _parentRect = parent->GetGameObject().GetComponent<RectTransform>();
        _parentKey = parent;
        _parentCount = count;
    }
    return _parentRect.Get();
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>(true);
}

RectTransform& RectTransform::Require(GameObject& object) {
    if (auto* own = object.GetComponent<RectTransform>()) {
        return *own;
    }
    return *object.AddComponent<RectTransform>();
}

glm::vec2 RectTransform::AuthoredSize() const {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent != nullptr ? parent->GetRect().Size : glm::vec2(0.0f);
    // A parent 200 wide, anchors 0 and 1 and a SizeDelta of -20 give 200 * 1 - 20 = 180. Without a
    // parent rectangle only SizeDelta counts.
    return parentSize * (AnchorMax - AnchorMin) + SizeDelta;
}

const Component* RectTransform::BackOf(const GameObject& object) {
    const auto& components = object.Components();
    return components.empty() ? nullptr : components.back().get();
}

const UIParts& RectTransform::Parts() {
    const GameObject& object = GetGameObject();
    const auto& components = object.Components();
    // The count alone would miss one component removed and another appended, so the last pointer
    // is compared too. _partsCount starts at SIZE_MAX, which makes the first call do the lookup.
    if (components.size() == _partsCount && BackOf(object) == _partsBack) {
        return _parts;
    }
    _parts = {};
    for (const auto& component : components) {
        Component* raw = component.get();
        // The first component of each kind wins. Label and Picture are set only from the graphic
        // that became Visual, so they refer to that same component.
        if (auto* graphic = dynamic_cast<Graphic*>(raw); graphic != nullptr && !_parts.Visual) {
            _parts.Visual = graphic;
            if (auto* text = dynamic_cast<Text*>(raw)) {
                _parts.Label = text;
            } else if (auto* image = dynamic_cast<Image*>(raw)) {
                _parts.Picture = image;
            }
        } else if (auto* layout = dynamic_cast<LayoutGroup*>(raw); layout != nullptr && !_parts.Layout) {
            _parts.Layout = layout;
        } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(raw);
                   fitter != nullptr && !_parts.Fitter) {
            _parts.Fitter = fitter;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(raw); group != nullptr && !_parts.Group) {
            _parts.Group = group;
        } else if (auto* element = dynamic_cast<LayoutElement*>(raw); element != nullptr && !_parts.Element) {
            _parts.Element = element;
        } else if (auto* mask = dynamic_cast<RectMask2D*>(raw); mask != nullptr && !_parts.Clipper) {
            _parts.Clipper = mask;
        } else if (auto* frame = dynamic_cast<ReferenceFrame*>(raw); frame != nullptr && !_parts.Frame) {
            _parts.Frame = frame;
        }
    }
    _partsCount = components.size();
    _partsBack = BackOf(object);
    return _parts;
}

const std::vector<RectTransform*>& RectTransform::ChildRects() {
    const auto children = GetTransform().Children();
    bool valid = children.size() == _childEntries.size();
    for (size_t i = 0; valid && i < children.size(); ++i) {
        const ChildEntry& entry = _childEntries[i];
        const GameObject& child = children[i]->GetGameObject();
        // A RectTransform that has gone leaves its reference empty while HadRect stays true, which
        // forces a rebuild. A child that had none compares false with false and stays valid.
        valid = entry.Child == children[i] && entry.Count == child.Components().size() &&
                entry.Back == BackOf(child) && static_cast<bool>(entry.Rect) == entry.HadRect;
    }
    if (!valid) {
        _childEntries.clear();
        _childRects.clear();
        for (Transform* childTransform : children) {
            GameObject& child = childTransform->GetGameObject();
            auto* rect = child.GetComponent<RectTransform>();
            // Entries are kept for children without a RectTransform too, so that they line up with
            // the sibling list; only _childRects is filtered.
            _childEntries.push_back(
                {childTransform, child.Components().size(), BackOf(child), rect, rect != nullptr});
            if (rect != nullptr) {
                _childRects.push_back(rect);
            }
        }
    }
    return _childRects;
}

Canvas* RectTransform::CachedCanvas() {
    const Transform* parent = GetTransform().Parent();
    // _canvasHad separates a canvas that has gone from one that was not found: the first is looked
    // up again, the second keeps its null answer until the parent changes.
    if (!_canvasKnown || parent != _canvasParent || (_canvasKnown && !_canvas && _canvasHad)) {
        _canvas = GetCanvas();
        _canvasParent = parent;
        _canvasKnown = true;
        _canvasHad = static_cast<bool>(_canvas);
    }
    return _canvas.Get();
}

void RectTransform::Recalculate() {
    const RectTransform* parent = ParentRect();
    Recalculate(parent != nullptr ? parent->GetRect() : Rect{});
}

void RectTransform::Recalculate(const Rect& parentRect) {
    // Parent Min.x -100 and width 200 with anchors 0.25 and 0.75 give a span from -50 to 50. A
    // SizeDelta of 20 makes the width 120, and pivot 0.5 with offset 5 puts the pivot at -50 + 100
    // * 0.5 + 5 = 5.
    const glm::vec2 anchorLo = parentRect.Min + parentRect.Size * AnchorMin;
    const glm::vec2 anchorHi = parentRect.Min + parentRect.Size * AnchorMax;
    const glm::vec2 size = (anchorHi - anchorLo) + SizeDelta;
    const glm::vec2 pivotPosition = anchorLo + (anchorHi - anchorLo) * Pivot + AnchoredPosition;
    SetRootRect(size, pivotPosition);
}

void RectTransform::SetRootRect(glm::vec2 size, glm::vec2 pivotPosition) {
    // The rectangle is relative to the pivot: pivot 0.5 and size 100 give a Min of -50 and a Max
    // of 50.
    const Rect rect{-Pivot * size, size};
    // Compared exactly, so a pass that gives the same numbers leaves the counter alone. A new
    // rectangle and a new position count separately.
    if (rect.Min != _rect.Min || rect.Size != _rect.Size) {
        _rect = rect;
        NoteMove();
    }
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    // Only touch the transform on a real move: setting it invalidates every child's matrix.
    if (local.x != pivotPosition.x || local.y != pivotPosition.y) {
        // The layout sets only x and y; z keeps whatever value it had.
        transform.SetLocalPosition({pivotPosition.x, pivotPosition.y, local.z});
        NoteMove();
    }
}

namespace {
std::uint64_t rectMoves = 0;
}

void RectTransform::NoteMove() {
    ++rectMoves;
}

std::uint64_t RectTransform::Moves() {
    return rectMoves;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const float parentSize = parent != nullptr ? parent->GetRect().Size[axis] : 0.0f;
    // Reverses the size step of Recalculate: 120 wanted in a parent 200 wide with an anchor span
    // of 0.5 stores 120 - 100 = 20. The anchors must be set before this call, and GetRect shows
    // the new size only after the next Recalculate.
    SizeDelta[axis] = size - parentSize * (AnchorMax[axis] - AnchorMin[axis]);
}

void RectTransform::SetTopLeftPlacement(glm::vec2 inset, glm::vec2 size) {
    AnchorMin = AnchorMax = {0.0f, 1.0f};
    SizeDelta = size;
    // The inset runs down from the top while y grows upwards, hence the minus sign. Inset (10, 5),
    // size (100, 40) and pivot 0.5 give (10 + 50, -(5 + 20)) = (60, -25). The pivot is read here,
    // so changing it later shifts the element.
    AnchoredPosition = {inset.x + Pivot.x * size.x, -(inset.y + (1.0f - Pivot.y) * size.y)};
}

void RectTransform::StretchToParent() {
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    SizeDelta = {0.0f, 0.0f};
    AnchoredPosition = {0.0f, 0.0f};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Transform& transform = GetTransform();
    const glm::vec2 lo = _rect.Min;
    const glm::vec2 hi = _rect.Max();
    return {transform.TransformPoint({lo.x, lo.y, 0.0f}), transform.TransformPoint({lo.x, hi.y, 0.0f}),
            transform.TransformPoint({hi.x, hi.y, 0.0f}), transform.TransformPoint({hi.x, lo.y, 0.0f})};
}

Rect RectTransform::ScreenRect() const {
    const auto corners = WorldCorners();
    // Starts from a real corner, since starting from zero would stretch the result to the origin.
    // All four corners are compared because rotation can make any of them the outermost.
    glm::vec2 lo(corners[0]);
    glm::vec2 hi(corners[0]);
    for (const glm::vec3& corner : corners) {
        lo = glm::min(lo, glm::vec2(corner));
        hi = glm::max(hi, glm::vec2(corner));
    }
    return {lo, hi - lo};
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screen, glm::vec2& local) const {
    // The screen ray runs along z; meet it with the element's plane (z = 0 in local space).
    const glm::mat4 toLocal = GetTransform().WorldToLocalMatrix();
    // Two points of the same screen position, at z 0 and z 1, fix the line in local space.
    const glm::vec3 a = glm::vec3(toLocal * glm::vec4(screen, 0.0f, 1.0f));
    const glm::vec3 b = glm::vec3(toLocal * glm::vec4(screen, 1.0f, 1.0f));
    const float dz = b.z - a.z;
    // Local z barely changes along the line, so it runs parallel to the plane; local is left
    // unwritten.
    if (std::abs(dz) < 1e-6f) {
        return false;
    }
    // Solves a.z + t * dz = 0: a.z = 2 and b.z = 3 give t = -2. t is not limited to 0..1, so
    // elements at other depths are met as well.
    const float t = -a.z / dz;
    local = glm::vec2(a + (b - a) * t);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    // The order matters: local has no value until the first call returns true.
    return ScreenPointToLocalPoint(screen, local) && _rect.Contains(local);
}

} // namespace Platform::UI
