#pragma once

#include "platform/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform::UI {

/// One texture of packed glyphs: one coverage byte per pixel (drawn as white with that alpha, a
/// quarter of the memory of RGBA), row 0 at the bottom.
struct GlyphPage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Coverage;
    /// Coverage at a pixel, 0 to 255.
    [[nodiscard]] std::uint8_t CoverageAt(int x, int y) const {
        return Coverage[static_cast<size_t>(y) * Width + x];
    }
    std::uint64_t Version = 1; ///< Grows whenever glyphs are added, so the GPU copy is refreshed.
};

/// Packs glyph bitmaps into pages in rows ("shelves"); a page is added when one fills up.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : _pageSize(pageSize) {}

    /// Where a packed bitmap went.
    struct Placement {
        const GlyphPage* Page = nullptr;
        Rect Uv; ///< 0..1 texture coordinates of the bitmap.
    };
    /// Copies a coverage bitmap (row 0 at the top, as fonts deliver them); empty when it cannot fit a page.
    std::optional<Placement> Add(int width, int height, const std::uint8_t* alpha, int pitch);
    [[nodiscard]] const std::vector<std::unique_ptr<GlyphPage>>& Pages() const { return _pages; }
    /// The first page and the uv of an opaque white texel on it: plain-colour graphics draw with it,
    /// so they batch together with text.
    [[nodiscard]] std::pair<const GlyphPage*, glm::vec2> WhiteTexel();

private:
    struct Shelf {
        int Y = 0;
        int Height = 0;
        int X = 0;
    };
    GlyphPage& NewPage();

    int _pageSize;
    std::vector<std::unique_ptr<GlyphPage>> _pages;
    std::vector<Shelf> _shelves; ///< Shelves of the last page.
};

} // namespace Platform::UI
