#pragma once

#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/UIMesh.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

using TTF_Font = struct _TTF_Font;

namespace Platform::UI {

/// One glyph at one pixel size: where its bitmap is and how far it moves the pen.
struct Glyph {
    TextureHandle Page; ///< The atlas page; white when the glyph has no pixels (a space).
    Rect Uv;
    glm::vec2 Size{0.0f};  ///< Bitmap size, pixels.
    float OffsetX = 0.0f;  ///< Bitmap left edge from the pen, pixels.
    float Advance = 0.0f;  ///< Pen movement, pixels.
    bool Provided = false; ///< The font has this character.
};

/// A font file opened at the pixel sizes text asks for.
class Font {
public:
    Font(std::string name, std::filesystem::path file) : _name(std::move(name)), _file(std::move(file)) {}
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The font at a pixel size; null when the file cannot be opened.
    TTF_Font* AtSize(int pixels);
    [[nodiscard]] bool Provides(int pixels, char32_t codepoint);
    /// Distance from the top of a line to its baseline, and line height, pixels.
    float Ascent(int pixels);
    float LineHeight(int pixels);

private:
    std::string _name;
    std::filesystem::path _file;
    std::map<int, TTF_Font*> _sizes;
};

/// The fonts text can use, found by name, with the glyph cache they share.
/// The Latin font is "DejaVuSans"; characters it lacks (Chinese) come from "WenQuanYiMicroHei".
class FontLibrary {
public:
    static FontLibrary& Instance();
    ~FontLibrary();

    /// A font by name: data/fonts/<name>.ttf or .ttc, a file under data/, or the system install
    /// paths of the two shipped fonts. Null (logged once) when it cannot be found.
    Font* Get(std::string_view name);
    /// The font used for characters the chosen one lacks.
    Font* Fallback();
    /// A glyph rendered once and then cached; falls back to the CJK font for missing characters.
    const Glyph& GetGlyph(Font& font, int pixels, char32_t codepoint);
    [[nodiscard]] const GlyphAtlas& Atlas() const { return _atlas; }
    [[nodiscard]] GlyphAtlas& Atlas() { return _atlas; }
    /// Where a font of that name would be read from, if anywhere.
    [[nodiscard]] std::optional<std::filesystem::path> Locate(std::string_view name) const;

    static constexpr const char* LATIN = "DejaVuSans";
    static constexpr const char* CJK = "WenQuanYiMicroHei";

private:
    FontLibrary();
    Glyph Render(Font& font, int pixels, char32_t codepoint);

    bool _ready = false;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> _fonts;
    std::map<std::string, bool, std::less<>> _reportedMissing;
    std::map<std::tuple<const Font*, int, char32_t>, Glyph> _glyphs;
    GlyphAtlas _atlas;
};

} // namespace Platform::UI
