#pragma once

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutSnapshot.h"
#include "platform/ui/Rect.h"

#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

namespace Platform {
class GameObject;
}

namespace Platform::UI {

class Graphic;
class RectTransform;

/// One visible graphic in draw order, with what its groups and masks make of it.
struct UIElementEntry {
    Graphic* Target = nullptr;
    Canvas* Root = nullptr;
    float Alpha = 1.0f;       ///< Product of the canvas groups above it.
    bool Raycastable = false; ///< A raycast target whose groups all block touches.
    bool Clipped = false;
    Rect Clip; ///< Screen pixels; only meaningful when Clipped.
};

/// The UI of every enabled root canvas flattened into draw order (lowest sort order first,
/// parents before children, siblings in order), after the layout pass. A canvas whose layout has
/// settled and whose inputs have not changed keeps its layout without a pass.
class UITree {
public:
    /// Sizes the root canvases to the screen, runs layout where something changed and collects
    /// the visible graphics.
    void Refresh(glm::vec2 screenPixels);
    /// Layout passes run by the refreshes so far (one per canvas that needed one).
    [[nodiscard]] std::uint64_t LayoutPasses() const { return _layoutPasses; }
    [[nodiscard]] const std::vector<UIElementEntry>& Entries() const { return _entries; }
    /// The top-most raycastable graphic's object under a screen point, or null.
    [[nodiscard]] GameObject* Raycast(glm::vec2 screen) const;

private:
    void Visit(RectTransform& element, Canvas* root, float alpha, bool raycasts, bool clipped, Rect clip,
               bool known);
    std::vector<UIElementEntry> _entries;
    std::unordered_map<const Canvas*, LayoutSnapshot> _snapshots;
    std::uint64_t _layoutPasses = 0;
};

} // namespace Platform::UI
