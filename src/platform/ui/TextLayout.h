#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/UIMesh.h"

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

class Font;

/// Where the block of text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A character and the colour the rich-text tags give it.
struct StyledChar {
    char32_t Codepoint = 0;
    glm::vec4 Color{1.0f};
};

/// Decodes UTF-8; each malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
/// Splits text into coloured characters: with rich text on, <color=#RRGGBB[AA]>…</color> (nestable)
/// colours its span and the tags are not shown; anything else that looks like a tag stays text.
std::vector<StyledChar> ParseRichText(std::string_view text, glm::vec4 baseColour, bool rich);

/// How to lay a text out.
struct TextSettings {
    Font* Face = nullptr;
    int PixelSize = 32;         ///< Glyph size on screen, pixels.
    float UnitsPerPixel = 1.0f; ///< 1 / the canvas scale factor.
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    float LineSpacing = 1.0f; ///< Multiple of the font's line height.
};

/// One placed glyph, in local UI units.
struct PlacedGlyph {
    Rect Area;
    Rect Uv;
    TextureHandle Page;
    glm::vec4 Color{1.0f};
    char32_t Codepoint = 0;
};

/// A laid-out text: its glyphs and the size of the block.
struct TextLayoutResult {
    std::vector<PlacedGlyph> Glyphs;
    glm::vec2 Extent{0.0f}; ///< Width of the widest line and height of all lines, UI units.
    int LineCount = 0;
};

/// Breaks the characters into lines that fit the area's width (when wrapping) and aligns them in it.
/// Lines break at spaces, at newlines, and between CJK characters.
TextLayoutResult LayoutText(const std::vector<StyledChar>& chars, const TextSettings& settings,
                            const Rect& area);

} // namespace Platform::UI
