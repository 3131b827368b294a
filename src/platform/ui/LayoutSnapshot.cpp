#include "platform/ui/LayoutSnapshot.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <bit>

namespace Platform::UI {
namespace {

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
    _matched = _matched && _at < _against->size() && (*_against)[_at] == value;
    ++_at;
}

void LayoutTape::Put(float value) {
    Put(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)));
}

void LayoutTape::Put(glm::vec2 value) {
    Put(value.x);
    Put(value.y);
}

void LayoutTape::Record(std::vector<std::uint64_t>& into) {
    into.clear();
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

void LayoutSnapshot::CollectElements(RectTransform& element) {
    _elements.emplace_back(&element);
    for (RectTransform* child : element.ChildRects()) {
        if (child->GetGameObject().ActiveSelf()) {
            CollectElements(*child);
        }
    }
}

void LayoutSnapshot::Capture(Canvas& canvas) {
    const std::vector<Ref<RectTransform>> before = std::move(_elements);
    const std::vector<std::uint64_t> readBefore = std::move(_reading);
    _elements.clear();
    CollectElements(canvas.Rect());
    LayoutTape tape;
    tape.Record(_reading);
    Read(canvas, tape);
    // Settled: this pass found the tree exactly as the last one left it.
    _settled = _generation == layoutGeneration && _elements == before && _reading == readBefore;
    _generation = layoutGeneration;
}

bool LayoutSnapshot::StillHolds(Canvas& canvas) {
    if (!_settled || _generation != layoutGeneration) {
        return false;
    }
    for (const Ref<RectTransform>& element : _elements) {
        if (!element) {
            return false;
        }
    }
    LayoutTape tape;
    tape.Check(_reading);
    Read(canvas, tape);
    return tape.Matched();
}

void LayoutSnapshot::Read(Canvas& canvas, LayoutTape& tape) const {
    tape.Put(canvas.ScaleFactor());
    tape.Put(canvas.Rect().Size());
    for (const Ref<RectTransform>& element : _elements) {
        ReadElement(*element, tape);
    }
}

void LayoutSnapshot::ReadElement(RectTransform& element, LayoutTape& tape) const {
    const Transform& transform = element.GetTransform();
    tape.Put(Address(&element));
    tape.Put(element.AnchorMin);
    tape.Put(element.AnchorMax);
    tape.Put(element.Pivot);
    tape.Put(element.AnchoredPosition);
    tape.Put(element.SizeDelta);
    tape.Put(transform.Version()); // moved by someone else, or an ancestor re-parented
    std::uint64_t children = 0;
    for (const Transform* child : transform.Children()) {
        children += Mix(Address(child));
    }
    tape.Put(static_cast<std::uint64_t>(transform.ChildCount()));
    tape.Put(children);

    const UIParts& parts = element.Parts();
    if (const ContentSizeFitter* fitter = parts.Fitter.Get(); fitter != nullptr && fitter->Enabled()) {
        tape.Put(static_cast<std::uint64_t>(fitter->FitHorizontal) * 2 + (fitter->FitVertical ? 1 : 0));
        tape.Put(
            glm::vec2(LayoutUtility::PreferredSize(element, 0), LayoutUtility::PreferredSize(element, 1)));
    }
    if (const ReferenceFrame* frame = parts.Frame.Get(); frame != nullptr && frame->Enabled()) {
        tape.Put(frame->Reference);
    }
    const LayoutGroup* group = parts.Layout.Get();
    if (group == nullptr || !group->Enabled()) {
        return;
    }
    group->WriteSettings(tape);
    for (const Transform* child : transform.Children()) {
        tape.Put(Address(child)); // a group places its children in sibling order
    }
    for (RectTransform* child : element.ChildRects()) {
        if (!child->GetGameObject().ActiveSelf()) {
            continue;
        }
        const LayoutElement* own = child->Parts().Element.Get();
        tape.Put(static_cast<std::uint64_t>(own != nullptr && own->Enabled() && own->IgnoreLayout));
        tape.Put(glm::vec2(LayoutUtility::PreferredSize(*child, 0), LayoutUtility::PreferredSize(*child, 1)));
        tape.Put(glm::vec2(LayoutUtility::FlexibleSize(*child, 0), LayoutUtility::FlexibleSize(*child, 1)));
    }
}

} // namespace Platform::UI
