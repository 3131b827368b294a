/*
 * Decides whether a canvas can skip its layout pass by comparing the tree with a record of what
 * the last pass read. Capture walks the active elements, stores a placement for each and writes
 * the numbers behind groups, fitters and reference frames to a tape. StillHolds repeats those
 * reads in the same order and stops at the first difference. A generation counter shared by all
 * snapshots covers components that come, go or switch, and it is compared before a stored element
 * pointer is followed.
 */
#include "platform/ui/LayoutSnapshot.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <bit>

namespace Platform::UI {
namespace {

// Shared by every snapshot, so one Touch makes the records of all canvases stale, not only the one
// concerned.
std::uint64_t layoutGeneration = 1;

std::uint64_t Address(const void* pointer) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// Spreads the bits of a pointer, so a sum of them tells one set of children from another.
std::uint64_t Mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

} // namespace

void LayoutTape::Put(std::uint64_t value) {
    if (_out != nullptr) {
        _out->push_back(value);
        return;
    }
    // Once false, _matched stays false and is tested first, so nothing more is read from _against.
    // The bounds test turns a longer second reading into a mismatch. A shorter one is caught by
    // Matched: 5 stored values and 4 puts leave _at at 4.
    _matched = _matched && _at < _against->size() && (*_against)[_at] == value;
    ++_at;
}

void LayoutTape::Put(float value) {
    // Compares bit patterns, not values: a NaN matches the same NaN, while 0.0 and -0.0 count as
    // different, which at worst costs a pass that was not needed.
    Put(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}

void LayoutTape::Put(glm::vec2 value) {
    Put(value.x);
    Put(value.y);
}

void LayoutTape::Record(std::vector<std::uint64_t>& into) {
    into.clear();
    // The tape keeps only a pointer, so the vector must outlive the recording.
    _out = &into;
    _against = nullptr;
}

void LayoutTape::Check(const std::vector<std::uint64_t>& against) {
    _out = nullptr;
    _against = &against;
    _at = 0;
    _matched = true;
}

void LayoutSnapshot::Touch() {
    ++layoutGeneration;
}

LayoutSnapshot::Placement LayoutSnapshot::PlacementOf(const RectTransform& element) {
    const Transform& transform = element.GetTransform();
    std::uint64_t children = 0;
    for (const Transform* child : transform.Children()) {
        // A sum does not depend on order, so reordered siblings leave it equal. ReadElement writes
        // the addresses one by one where a group makes the order matter.
        children += Mix(Address(child));
    }
    return {.Rect = &element,
            .AnchorMin = element.AnchorMin,
            .AnchorMax = element.AnchorMax,
            .Pivot = element.Pivot,
            .Position = element.AnchoredPosition,
            .Size = element.SizeDelta,
            .Version = transform.Version(), // moved by someone else, or an ancestor re-parented
            .ChildCount = transform.Children().size(),
            .Children = children};
}

bool LayoutSnapshot::Measures(RectTransform& element) {
    const UIParts& parts = element.Parts();
    const auto on = [](const Component* component) { return component != nullptr && component->Enabled(); };
    return on(parts.Layout.Get()) || on(parts.Fitter.Get()) || on(parts.Frame.Get());
}

void LayoutSnapshot::CollectElements(RectTransform& element) {
    _placements.push_back(PlacementOf(element));
    if (Measures(element)) {
        _measured.push_back(&element);
    }
    for (RectTransform* child : element.ChildRects()) {
        // An inactive child leaves out its whole subtree; the root is recorded without this test.
        if (child->GetGameObject().ActiveSelf()) {
            CollectElements(*child);
        }
    }
}

void LayoutSnapshot::Capture(Canvas& canvas) {
    _placements.clear();
    _measured.clear();
    CollectElements(canvas.Rect());
    _scale = canvas.ScaleFactor();
    _rootSize = canvas.Rect().Size();
    LayoutTape tape;
    tape.Record(_reading);
    // The tape holds bare values with no mark of the element they came from, so StillHolds has to
    // visit _measured in this same order.
    for (RectTransform* element : _measured) {
        ReadElement(*element, tape);
    }
    _generation = layoutGeneration;
    _settled = true;
}

bool LayoutSnapshot::NothingMoved() const {
    // _moves starts at the largest 64-bit value, so this is false until NoteMoves has run. The
    // counter covers all rectangles, so a move on another canvas makes it false too.
    return RectTransform::Moves() == _moves;
}

void LayoutSnapshot::NoteMoves() {
    _moves = RectTransform::Moves();
}

void LayoutSnapshot::Forget() {
    _placements.clear();
    _measured.clear();
    _reading.clear();
    _settled = false;
}

bool LayoutSnapshot::StillHolds(Canvas& canvas) {
    // Every recorded element is alive while the generation stands: a RectTransform that goes
    // announces itself.
    if (!_settled || _generation != layoutGeneration || _scale != canvas.ScaleFactor() ||
        _rootSize != canvas.Rect().Size()) {
        return false;
    }
    for (const Placement& placement : _placements) {
        if (!(PlacementOf(*placement.Rect) == placement)) {
            return false;
        }
    }
    LayoutTape tape;
    tape.Check(_reading);
    for (RectTransform* element : _measured) {
        // Tested before each element, so the size queries stop soon after the first difference.
        // The last element's result is picked up by Matched.
        if (!tape.Matching()) {
            return false;
        }
        ReadElement(*element, tape);
    }
    return tape.Matched();
}

void LayoutSnapshot::ReadElement(RectTransform& element, LayoutTape& tape) {
    const Transform& transform = element.GetTransform();
    const UIParts& parts = element.Parts();
    const LayoutGroup* group = parts.Layout.Get();
    const bool arranges = group != nullptr && group->Enabled();
    if (const ContentSizeFitter* fitter = parts.Fitter.Get(); fitter != nullptr && fitter->Enabled()) {
        // Packs both settings into one value: horizontal on and vertical off gives 1 * 2 + 0 = 2.
        tape.Put(static_cast<std::uint64_t>(fitter->FitHorizontal) * 2 + (fitter->FitVertical ? 1 : 0));
        // A group's preferred size follows from its settings and its children, read below.
        if (!arranges) {
            tape.Put(glm::vec2(LayoutUtility::PreferredSize(element, 0),
                               LayoutUtility::PreferredSize(element, 1)));
        }
    }
    if (const ReferenceFrame* frame = parts.Frame.Get(); frame != nullptr && frame->Enabled()) {
        tape.Put(frame->Reference);
    }
    // Matching is true throughout a recording, so only a check can leave here with a group still
    // unread.
    if (!arranges || !tape.Matching()) {
        return;
    }
    group->WriteSettings(tape);
    for (const Transform* child : transform.Children()) {
        tape.Put(Address(child)); // a group places its children in sibling order
    }
    // Unchanged children (the count and order above) keep the list the last walk found.
    for (RectTransform* child : tape.Matching() ? element.KnownChildRects() : element.ChildRects()) {
        if (!child->GetGameObject().ActiveSelf()) {
            continue;
        }
        const LayoutElement* own = child->Parts().Element.Get();
        // Written as 0 or 1 even without a LayoutElement, so each active child takes five values:
        // this flag, two preferred sizes and two flexible ones.
        tape.Put(static_cast<std::uint64_t>(own != nullptr && own->Enabled() && own->IgnoreLayout));
        tape.Put(glm::vec2(LayoutUtility::PreferredSize(*child, 0), LayoutUtility::PreferredSize(*child, 1)));
        tape.Put(glm::vec2(LayoutUtility::FlexibleSize(*child, 0), LayoutUtility::FlexibleSize(*child, 1)));
    }
}

} // namespace Platform::UI
