/*
 * Paints a text into a new texture on the CPU. The text is parsed for colour tags, laid out once
 * to measure it and again inside a picture of that size, and then each glyph's coverage is copied
 * from its font page. WorldText reaches this through a hook set during static initialisation.
 */
#include "platform/ui/WorldTextRasterizer.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

#include <cmath>

namespace Platform::UI {
namespace {

// The variable exists for the side effect of its initialiser. If this code is linked from a static
// library, something else must pull in its object file, or the hook is never set.
const bool installed = [] {
    WorldText::Rasterizer = [](const WorldText& text) { return RasterizeWorldText(text); };
    return true;
}();

} // namespace

std::shared_ptr<Texture> RasterizeWorldText(const WorldText& text) {
    Font* font = FontLibrary::Instance().Get(text.Font.empty() ? FontLibrary::LATIN : text.Font);
    if (font == nullptr || text.Text.empty()) {
        return nullptr;
    }
    const auto chars = ParseRichText(text.Text, glm::vec4(1.0f), true);
    TextSettings settings{.Face = font,
                          .PixelSize = std::max(1, text.FontSize),
                          .UnitsPerPixel = 1.0f,
                          .Alignment = TextAnchor::MiddleCenter,
                          .Wrap = false,
                          .LineSpacing = 1.0f};
    // Only the extent is used from this pass: centring in an area a million units wide would put
    // the glyphs near 500000.
    const glm::vec2 extent = LayoutText(chars, settings, Rect{{0, 0}, {1e6f, 1e6f}}).Extent;
    // Rounding up keeps a fractional edge, so 40.2 becomes 41, and the minimum of 1 avoids a
    // texture without pixels.
    const int width = std::max(1, static_cast<int>(std::ceil(extent.x)));
    const int height = std::max(1, static_cast<int>(std::ceil(extent.y)));
    const TextLayoutResult laid =
        LayoutText(chars, settings, Rect{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}});

    auto picture = std::make_shared<Texture>(width, height);
    std::vector<std::uint8_t>& pixels = picture->MutablePixels();
    // Alpha must start at 0, because the glyph loop writes a pixel only where it beats the alpha
    // already there.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i + 3] = 0;
    }
    for (const PlacedGlyph& glyph : laid.Glyphs) {
        const auto* page = static_cast<const GlyphPage*>(glyph.Page.Source);
        // Turns the uv corner back into page pixels: 0.25 on a page 512 wide is column 128. From
        // there page and picture advance one pixel at a time, without scaling.
        const int sx = static_cast<int>(std::lround(glyph.Uv.Min.x * static_cast<float>(page->Width)));
        const int sy = static_cast<int>(std::lround(glyph.Uv.Min.y * static_cast<float>(page->Height)));
        const int dx = static_cast<int>(std::lround(glyph.Area.Min.x));
        const int dy = static_cast<int>(std::lround(glyph.Area.Min.y));
        for (int y = 0; y < static_cast<int>(glyph.Area.Size.y); ++y) {
            for (int x = 0; x < static_cast<int>(glyph.Area.Size.x); ++x) {
                const int tx = dx + x;
                const int ty = dy + y;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                    continue;
                }
                const float coverage = page->CoverageAt(sx + x, sy + y) / 255.0f;
                // Four bytes per pixel, row by row: in a picture 10 wide, x 3 and y 2 start at
                // byte 92.
                std::uint8_t* out = &pixels[(static_cast<size_t>(ty) * width + tx) * 4];
                const float alpha = coverage * glyph.Color.a;
                // Zero coverage never passes, so blank parts of a glyph's box leave earlier glyphs
                // intact. A winner replaces colour and alpha outright: 200 over 120 gives 200, not
                // a blend.
                if (alpha * 255.0f <= out[3]) {
                    continue; // overlapping glyph edges keep the stronger one
                }
                for (int c = 0; c < 3; ++c) {
                    out[c] = static_cast<std::uint8_t>(std::lround(glyph.Color[c] * 255.0f));
                }
                out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
            }
        }
    }
    picture->Apply();
    return picture;
}

} // namespace Platform::UI
