/*
 * Packs coverage bitmaps onto square pages, left to right on shelves of fixed height. Add takes
 * the first shelf with room or opens another, copies the bitmap in and raises the page's version
 * so that the GPU copy is renewed. Only the last page has shelves; earlier ones receive no more
 * glyphs.
 */
#include "platform/ui/GlyphAtlas.h"

namespace Platform::UI {

GlyphPage& GlyphAtlas::NewPage() {
    auto page = std::make_unique<GlyphPage>();
    page->Width = page->Height = _pageSize;
    page->Coverage.assign(static_cast<size_t>(_pageSize) * _pageSize, 0);
    // A 4×4 white block in the corner of every page (plain colour samples its centre).
    constexpr int WHITE = 4;
    for (int y = 0; y < WHITE; ++y) {
        for (int x = 0; x < WHITE; ++x) {
            page->Coverage[static_cast<size_t>(y) * page->Width + x] = 255;
        }
    }
    _pages.push_back(std::move(page));
    _shelves.clear();
    // The first shelf starts right of the white block and its one-pixel gap, leaving room there
    // for bitmaps up to 4 pixels high.
    _shelves.push_back({0, WHITE + 1, WHITE + 1});
    return *_pages.back();
}

std::pair<const GlyphPage*, glm::vec2> GlyphAtlas::WhiteTexel() {
    if (_pages.empty()) {
        NewPage();
    }
    // Pixel (2, 2) is the middle of the 4×4 block, so even bilinear sampling reads only white. On
    // a 1024 page this is about 0.00195.
    const GlyphPage& first = *_pages.front();
    return {&first,
            glm::vec2(2.0f / static_cast<float>(first.Width), 2.0f / static_cast<float>(first.Height))};
}

std::optional<GlyphAtlas::Placement> GlyphAtlas::Add(int width, int height, const std::uint8_t* alpha,
                                                     int pitch) {
    constexpr int PADDING = 1; // keeps bilinear sampling from bleeding into the neighbour
    const int w = width + PADDING;
    const int h = height + PADDING;
    // Padding counts: a 1024 page takes a bitmap 1023 wide, but not 1024.
    if (w > _pageSize || h > _pageSize) {
        return std::nullopt;
    }
    if (_pages.empty()) {
        NewPage();
    }
    Shelf* shelf = nullptr;
    for (Shelf& candidate : _shelves) {
        if (h <= candidate.Height && candidate.X + w <= _pageSize) {
            shelf = &candidate;
            break;
        }
    }
    if (shelf == nullptr) {
        const int top = _shelves.empty() ? 0 : _shelves.back().Y + _shelves.back().Height;
        if (top + h > _pageSize) {
            NewPage();
            _shelves.push_back({0, h, 0});
        } else {
            _shelves.push_back({top, h, 0});
        }
        shelf = &_shelves.back();
    }
    GlyphPage& page = *_pages.back();
    const int x0 = shelf->X;
    const int y0 = shelf->Y;
    shelf->X += w;
    for (int row = 0; row < height; ++row) {
        // Turns the bitmap over, because page row 0 is at the bottom: with height 3, source row 0
        // lands on y0 + 2 and row 2 on y0.
        const int y = y0 + (height - 1 - row);
        for (int col = 0; col < width; ++col) {
            page.Coverage[static_cast<size_t>(y) * page.Width + x0 + col] = alpha[row * pitch + col];
        }
    }
    ++page.Version;
    const glm::vec2 size(static_cast<float>(page.Width), static_cast<float>(page.Height));
    // The rectangle leaves out the padding.
    return Placement{&page, {glm::vec2(x0, y0) / size, glm::vec2(width, height) / size}};
}

} // namespace Platform::UI
