/*
 * Turns UTF-8 text into placed glyphs in three steps. DecodeUtf8 yields code points, ParseRichText
 * removes colour tags and gives each character its colour, and LayoutText breaks the characters
 * into lines and positions them. Line breaking works in pixels, and results are converted to UI
 * units as they are stored.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"

#include <cmath>
#include <optional>

namespace Platform::UI {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Characters that LayoutText may break a line before, with no space needed.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Takes the digits without the leading #. Six digits leave alpha at 1: FF8000 gives 1, 128 / 255,
// 0 and 1. Any other length or a non-hex character gives no colour, and the caller then shows the
// tag as text.
std::optional<glm::vec4> ParseColour(std::u32string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    glm::vec4 colour{1.0f};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char32_t c = hex[j];
            int digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<int>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<int>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<int>(c - 'A' + 10);
            } else {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        colour[static_cast<int>(i / 2)] = static_cast<float>(value) / 255.0f;
    }
    return colour;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? (lead & 0x1F)
                      : length == 3 ? (lead & 0x0F)
                                    : (lead & 0x07);
        // The length is checked before the following bytes are read, so a sequence cut off at the
        // end stays in range. For E2 82 AC the parts 2, 2 and 2C combine to 20AC.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Reject overlong forms, surrogates and values past the last code point.
        static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (cp < MIN_FOR_LENGTH[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            out.push_back(REPLACEMENT);
            // Skips a single byte, so decoding picks up again at the next good lead byte. A lone
            // E2 82 at the end gives two replacement characters.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::vector<StyledChar> ParseRichText(std::string_view text, glm::vec4 baseColour, bool rich) {
    const std::u32string chars = DecodeUtf8(text);
    std::vector<StyledChar> out;
    out.reserve(chars.size());
    // A stack of open colours with the base colour at the bottom. It is never popped empty, so
    // back() below is valid, and closing a nested tag restores the outer colour.
    std::vector<glm::vec4> colours{baseColour};
    const std::u32string_view view(chars);
    static constexpr std::u32string_view OPEN = U"<color=";
    static constexpr std::u32string_view CLOSE = U"</color>";
    for (size_t i = 0; i < chars.size(); ++i) {
        if (rich && chars[i] == U'<') {
            if (view.substr(i, CLOSE.size()) == CLOSE && colours.size() > 1) {
                colours.pop_back();
                // One less than the tag's length, because the loop adds the last step.
                i += CLOSE.size() - 1;
                continue;
            }
            if (view.substr(i, OPEN.size()) == OPEN) {
                const size_t end = view.find(U'>', i);
                if (end != std::u32string_view::npos && end > i + OPEN.size() &&
                    chars[i + OPEN.size()] == U'#') {
                    // In <color=#FF0000> at index 0, the closing bracket is at 14, so 14 - 0 - 7 -
                    // 1 = 6 digits are passed on.
                    if (auto colour =
                            ParseColour(view.substr(i + OPEN.size() + 1, end - i - OPEN.size() - 1))) {
                        // The tag's colour still fades with the element's own alpha.
                        colours.push_back({colour->r, colour->g, colour->b, colour->a * baseColour.a});
                        i = end;
                        continue;
                    }
                }
            }
        }
        // Also reached by malformed tags and by a closing tag with nothing open, which appear as
        // plain characters.
        out.push_back({chars[i], colours.back()});
    }
    return out;
}

TextLayoutResult LayoutText(const std::vector<StyledChar>& chars, const TextSettings& settings,
                            const Rect& area) {
    TextLayoutResult result;
    if (settings.Face == nullptr) {
        return result;
    }
    FontLibrary& fonts = FontLibrary::Instance();
    Font& face = *settings.Face;
    const int px = settings.PixelSize;
    const float unit = settings.UnitsPerPixel;
    // The area is in UI units, so it is divided by unit to compare with pixel advances.
    const float maxWidth = settings.Wrap ? area.Size.x / unit : INFINITY;

    // Lines as index ranges [begin, end) with their pixel widths.
    struct Line {
        size_t Begin;
        size_t End;
        float Width;
    };
    std::vector<Line> lines;
    size_t lineBegin = 0;
    float width = 0.0f;
    size_t breakAt = SIZE_MAX; // index after which the current line may break
    float widthAtBreak = 0.0f;
    const auto advanceOf = [&](size_t i) { return fonts.GetGlyph(face, px, chars[i].Codepoint).Advance; };
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].Codepoint;
        if (c == U'\n') {
            lines.push_back({lineBegin, i, width});
            lineBegin = i + 1;
            width = 0.0f;
            breakAt = SIZE_MAX;
            continue;
        }
        const float advance = advanceOf(i);
        // Break chances are noted before the overflow test, so a CJK character that doesn't fit
        // can itself start the next line. The stored width leaves out the current character.
        if (c == U' ') {
            breakAt = i;
            widthAtBreak = width;
        } else if (IsCjk(c) && i > lineBegin) {
            breakAt = i - 1;
            widthAtBreak = width;
        }
        // Spaces don't trigger a wrap and may hang past the edge. Requiring i > lineBegin keeps at
        // least one character on a line, however narrow the area.
        if (width + advance > maxWidth && i > lineBegin && c != U' ') {
            if (breakAt != SIZE_MAX && breakAt >= lineBegin) {
                const bool spaceBreak = chars[breakAt].Codepoint == U' ';
                // A space at the break is dropped, while a CJK break keeps the character before
                // it. With 10-pixel advances and a limit of 100, "aaaa bbbbbbb" overflows at index
                // 10; the first line is [0, 4) with width 40 and the next begins at 5.
                lines.push_back({lineBegin, spaceBreak ? breakAt : breakAt + 1, widthAtBreak});
                lineBegin = breakAt + 1;
            } else {
                // A word with no break chance is split just before the character that overflows.
                lines.push_back({lineBegin, i, width});
                lineBegin = i;
            }
            width = 0.0f;
            // Measures again what moved to the new line; in the example above that is five
            // letters, or 50, before the current one is added.
            for (size_t k = lineBegin; k < i; ++k) {
                width += advanceOf(k);
            }
            breakAt = SIZE_MAX;
        }
        width += advance;
    }
    // Added even when empty, so empty text has one line of height and a final newline adds
    // another.
    lines.push_back({lineBegin, chars.size(), width});

    const float lineHeight = face.LineHeight(px) * settings.LineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Relies on TextAnchor values running row by row with three columns each: 5 gives column 2 and
    // row 1.
    const int column = static_cast<int>(settings.Alignment) % 3;
    const int row = static_cast<int>(settings.Alignment) / 3;
    const float areaTop = area.Max().y / unit;
    const float areaHeight = area.Size.y / unit;
    // Y grows upwards, so this is the block's upper edge. For an area of 0 to 100 and a block of
    // 40 it is 100, 70 or 40.
    const float top = row == 0   ? areaTop
                      : row == 1 ? areaTop - (areaHeight - blockHeight) * 0.5f
                                 : area.Min.y / unit + blockHeight;

    float widest = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        widest = std::max(widest, line.Width);
        // Negative when a line is wider than the area; a centred line then sticks out equally on
        // both sides.
        const float free = area.Size.x / unit - line.Width;
        float penX = area.Min.x / unit + (column == 0 ? 0.0f : column == 1 ? free * 0.5f : free);
        const float lineTop = top - lineHeight * static_cast<float>(l);
        for (size_t i = line.Begin; i < line.End; ++i) {
            const Glyph& glyph = fonts.GetGlyph(face, px, chars[i].Codepoint);
            if (glyph.Size.x > 0.0f) {
                // Glyph bitmaps span the font's height from the line's top.
                const float glyphTop = lineTop - (lineHeight - face.LineHeight(px)) * 0.5f;
                const Rect placed{{(penX + glyph.OffsetX) * unit, (glyphTop - glyph.Size.y) * unit},
                                  glyph.Size * unit};
                result.Glyphs.push_back({placed, glyph.Uv, glyph.Page, chars[i].Color, chars[i].Codepoint});
            }
            penX += glyph.Advance;
        }
    }
    // Text compares this extent with its rectangle when it picks an automatic size.
    result.Extent = {widest * unit, blockHeight * unit};
    result.LineCount = static_cast<int>(lines.size());
    return result;
}

} // namespace Platform::UI
