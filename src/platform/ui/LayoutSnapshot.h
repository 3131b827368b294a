#pragma once

#include "platform/engine/Object.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Canvas;
}

namespace Platform::UI {

class RectTransform;

/// The numbers a layout pass reads, written one after another; a second reading of the same
/// tree either matches them or tells the first difference.
class LayoutTape {
public:
    void Put(std::uint64_t value);
    void Put(float value);
    void Put(glm::vec2 value);
    /// Starts writing a fresh reading.
    void Record(std::vector<std::uint64_t>& into);
    /// Starts comparing with an earlier reading.
    void Check(const std::vector<std::uint64_t>& against);
    /// Comparing, and all equal so far (also at the end: nothing missing).
    [[nodiscard]] bool Matched() const { return _matched && _at == _against->size(); }

private:
    std::vector<std::uint64_t>* _out = nullptr;
    const std::vector<std::uint64_t>* _against = nullptr;
    size_t _at = 0;
    bool _matched = true;
};

/// What one canvas's last layout was made from: every element it placed with its fields,
/// transform version and children, the sizes its layout groups and fitters measured, and their
/// settings. A frame in which none of it changed can skip the pass, for the pass would change
/// nothing. UI components that affect layout announce themselves coming, going and switching.
class LayoutSnapshot {
public:
    /// Call after the canvas's layout pass: records it, and tells whether this pass changed
    /// nothing the one before had left (the layout has settled and may be skipped from now on).
    void Capture(Canvas& canvas);
    /// True when the layout has settled and nothing it reads has changed since.
    [[nodiscard]] bool StillHolds(Canvas& canvas);
    /// A component that changes layout was enabled, disabled or destroyed somewhere.
    static void Touch();

private:
    void CollectElements(RectTransform& element);
    void Read(Canvas& canvas, LayoutTape& tape) const;
    void ReadElement(RectTransform& element, LayoutTape& tape) const;

    std::vector<Ref<RectTransform>> _elements; ///< Parents before children, as the pass placed them.
    std::vector<std::uint64_t> _reading;
    std::uint64_t _generation = 0;
    bool _settled = false;
};

} // namespace Platform::UI
