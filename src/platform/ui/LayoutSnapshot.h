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
    /// Writing, or comparing and all equal so far.
    [[nodiscard]] bool Matching() const { return _out != nullptr || _matched; }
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
    /// Records the canvas as laid out now; call after a layout pass that moved nothing, so a
    /// further pass would change nothing either.
    void Capture(Canvas& canvas);
    /// Drops the record: the last pass still moved things, so the layout has not settled.
    void Forget();
    /// True when the layout has settled and nothing it reads has changed since. The child lists of
    /// every element the pass places are then as the engine has them.
    [[nodiscard]] bool StillHolds(Canvas& canvas);

    /// True when no rectangle anywhere has moved since NoteMoves (a layout pass included).
    [[nodiscard]] bool NothingMoved() const;
    /// Remembers how many moves there have been; call at the end of each refresh.
    void NoteMoves();

    /// A component that changes layout was enabled, disabled or destroyed somewhere.
    static void Touch();

private:
    /// Where an element was placed from, as far as its own fields, transform and children go.
    struct Placement {
        const RectTransform* Rect = nullptr;
        glm::vec2 AnchorMin{0.0f};
        glm::vec2 AnchorMax{0.0f};
        glm::vec2 Pivot{0.0f};
        glm::vec2 Position{0.0f};
        glm::vec2 Size{0.0f};
        std::uint64_t Version = 0;
        std::size_t ChildCount = 0;
        std::uint64_t Children = 0; ///< Sum of the children's mixed addresses.
        bool operator==(const Placement&) const = default;
    };
    static Placement PlacementOf(const RectTransform& element);
    /// True when a layout group, fitter or reference frame measures more than the fields.
    static bool Measures(RectTransform& element);
    static void ReadElement(RectTransform& element, LayoutTape& tape);
    void CollectElements(RectTransform& element);

    std::vector<Placement> _placements;    ///< Parents before children, as the pass placed them.
    std::vector<RectTransform*> _measured; ///< Elements whose layout components read more.
    std::vector<std::uint64_t> _reading;   ///< What the measured elements read.
    float _scale = 0.0f;
    glm::vec2 _rootSize{0.0f};
    std::uint64_t _generation = 0;
    std::uint64_t _moves = ~std::uint64_t{0};
    bool _settled = false;
};

} // namespace Platform::UI
