/*
 * Opens fonts through SDL_ttf and turns characters into glyphs packed in a shared atlas.
 * FontLibrary finds a file by name and keeps one Font for it, which opens that file once for each
 * pixel size asked for. GetGlyph answers from its cache or picks a font that has the character;
 * Render then measures it, draws it and copies its alpha into the atlas. A file that cannot be
 * opened yields an empty glyph.
 */
#include "platform/ui/Font.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

#include <SDL_ttf.h>

namespace Platform::UI {

Font::~Font() {
    for (auto& [size, font] : _sizes) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
}

// A failed open is stored as null like any other result, so each size is tried and logged once.
TTF_Font* Font::AtSize(int pixels) {
    auto [it, added] = _sizes.try_emplace(pixels, nullptr);
    if (added) {
        it->second = TTF_OpenFont(_file.string().c_str(), pixels);
        if (it->second == nullptr) {
            Log::Error("font \"" + _name + "\" (" + _file.string() + "): " + TTF_GetError());
        }
    }
    return it->second;
}

bool Font::Provides(int pixels, char32_t codepoint) {
    TTF_Font* font = AtSize(pixels);
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

// Without an opened font the pixel size itself stands in, so layout still gets a usable height;
// LineHeight does the same.
float Font::Ascent(int pixels) {
    TTF_Font* font = AtSize(pixels);
    return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(pixels);
}

float Font::LineHeight(int pixels) {
    TTF_Font* font = AtSize(pixels);
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(pixels);
}

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    _ready = TTF_WasInit() != 0 || TTF_Init() == 0;
    if (!_ready) {
        Log::Error(std::string("text: the font library did not start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running. Left to the members' own destruction,
    // they would be closed after TTF_Quit.
    _glyphs.clear();
    _fonts.clear();
    if (_ready) {
        TTF_Quit();
    }
}

// The first existing file wins, so a font in the running engine's data folder overrides the
// built-in one, and system paths come last, for the two known names only.
std::optional<std::filesystem::path> FontLibrary::Locate(std::string_view name) const {
    const std::string wanted(name);
    std::vector<std::filesystem::path> candidates;
    if (Engine::Current() != nullptr) {
        const std::filesystem::path& data = Resources::Current().Root();
        candidates.push_back(data / "fonts" / (wanted + ".ttf"));
        candidates.push_back(data / "fonts" / (wanted + ".ttc"));
        candidates.push_back(data / wanted);
    }
    candidates.emplace_back(std::filesystem::path(SKEWER_DATA_DIR) / "fonts" / (wanted + ".ttf"));
    if (wanted == LATIN) {
        candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    } else if (wanted == CJK) {
        candidates.emplace_back(std::filesystem::path(SKEWER_DATA_DIR) / "fonts" / (wanted + ".ttc"));
        candidates.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    }
    for (const auto& path : candidates) {
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            return path;
        }
    }
    return std::nullopt;
}

Font* FontLibrary::Get(std::string_view name) {
    if (!_ready) {
        return nullptr;
    }
    if (auto it = _fonts.find(name); it != _fonts.end()) {
        return it->second.get();
    }
    const auto path = Locate(name);
    if (!path) {
        // Only the message is limited to once. The search runs again on each call, so a font that
        // appears later is still found.
        if (!_reportedMissing[std::string(name)]) {
            _reportedMissing[std::string(name)] = true;
            Log::Error(
                "text: font \"" + std::string(name) +
                "\" not found in data/fonts/ or the system font folders; install fonts-dejavu-core and "
                "fonts-wqy-microhei (scripts/install-deps)");
        }
        return nullptr;
    }
    // The library owns the font, and the returned pointer stays valid as more are added. The file
    // is not opened until a size is asked for.
    auto& slot = _fonts[std::string(name)];
    slot = std::make_unique<Font>(std::string(name), *path);
    return slot.get();
}

Font* FontLibrary::Fallback() {
    return Get(CJK);
}

const Glyph& FontLibrary::GetGlyph(Font& font, int pixels, char32_t codepoint) {
    // The key holds the requested font even when the fallback draws the glyph, so the choice is
    // made once. Map entries do not move, so returned references survive later insertions.
    const auto key = std::make_tuple(&font, pixels, codepoint);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) {
        return it->second;
    }
    // If neither font has the character, the requested one still renders it, and the glyph is
    // marked as not provided.
    Font* source = &font;
    if (!font.Provides(pixels, codepoint)) {
        Font* fallback = Fallback();
        if (fallback != nullptr && fallback != &font && fallback->Provides(pixels, codepoint)) {
            source = fallback;
        }
    }
    return _glyphs.emplace(key, Render(*source, pixels, codepoint)).first->second;
}

Glyph FontLibrary::Render(Font& font, int pixels, char32_t codepoint) {
    Glyph glyph;
    TTF_Font* ttf = font.AtSize(pixels);
    if (ttf == nullptr) {
        return glyph;
    }
    const auto cp = static_cast<Uint32>(codepoint);
    glyph.Provided = TTF_GlyphIsProvided32(ttf, cp) != 0;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(ttf, cp, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return glyph;
    }
    // Set before the bitmap work, so a space, or a glyph whose drawing fails, still moves the pen.
    glyph.Advance = static_cast<float>(advance);
    if (maxX <= minX || maxY <= minY) {
        return glyph; // nothing to draw (a space)
    }
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(ttf, cp, SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return glyph;
    }
    // RGBA32 fixes the byte order as R, G, B, A on every machine, which is what makes byte 3 of
    // each pixel the alpha below.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) {
        return glyph;
    }
    std::vector<std::uint8_t> alpha(static_cast<size_t>(surface->w) * surface->h);
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            // Source rows are pitch bytes apart, which can be more than width times 4; the copy is
            // packed without gaps.
            alpha[static_cast<size_t>(y) * surface->w + x] = bytes[y * surface->pitch + x * 4 + 3];
        }
    }
    if (auto placed = _atlas.Add(surface->w, surface->h, alpha.data(), surface->w)) {
        glyph.Page = {TextureHandle::Kind::GlyphPage, placed->Page};
        glyph.Uv = placed->Uv;
        glyph.Size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        // Only a glyph reaching left of the pen is shifted: minX -2 gives -2, minX 3 gives 0.
        glyph.OffsetX = static_cast<float>(std::min(0, minX));
    }
    SDL_FreeSurface(surface);
    return glyph;
}

} // namespace Platform::UI
