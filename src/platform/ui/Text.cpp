/*
 * Lays out a string in its rectangle and turns the glyphs into mesh quads. ContentChanged compares
 * the inputs with a snapshot of those last used and drops the cached layout when one differs;
 * Layout rebuilds it on demand, and Populate draws from it. Sizes are in UI units outside and in
 * canvas-scaled pixels when glyphs are requested.
 */
#include "platform/ui/Text.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Platform::UI {
namespace {

const bool registeredAnchors = [] {
    RegisterEnumNames<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                   {"UpperCenter", TextAnchor::UpperCenter},
                                   {"UpperRight", TextAnchor::UpperRight},
                                   {"MiddleLeft", TextAnchor::MiddleLeft},
                                   {"MiddleCenter", TextAnchor::MiddleCenter},
                                   {"MiddleRight", TextAnchor::MiddleRight},
                                   {"LowerLeft", TextAnchor::LowerLeft},
                                   {"LowerCenter", TextAnchor::LowerCenter},
                                   {"LowerRight", TextAnchor::LowerRight}});
    return true;
}();

} // namespace

REFLECT_COMPONENT(Text) {
    type.Base<Graphic>()
        .Field("Text", &Text::Value)
        .Field("Font", &Text::FontName)
        .Field("FontSize", &Text::FontSize)
        .Field("Alignment", &Text::Alignment)
        .Field("Wrap", &Text::Wrap)
        .Field("RichText", &Text::RichText)
        .Field("AutoSize", &Text::AutoSize)
        .Field("MinSize", &Text::MinSize)
        .Field("MaxSize", &Text::MaxSize)
        .Field("LineSpacing", &Text::LineSpacing);
}

const char* Text::FontLibraryLatin() {
    return FontLibrary::LATIN;
}

void Text::Awake() {
    Graphic::Awake();
    // The template is taken once, here. SetFormatted called earlier would format an empty string.
    _template = Value;
}

float Text::CanvasScale() const {
    const Canvas* canvas = GetRectTransform().CachedCanvas();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

TextSettings Text::SettingsAt(int uiSize) const {
    const float scale = CanvasScale();
    // With a size of 40 and a canvas scale of 1.5, glyphs are requested at 60 pixels and each
    // pixel counts as 0.667 units, so text matches the canvas's resolution and keeps its UI size.
    return TextSettings{.Face = FontLibrary::Instance().Get(FontName),
                        .PixelSize =
                            std::max(1, static_cast<int>(std::lround(static_cast<float>(uiSize) * scale))),
                        .UnitsPerPixel = 1.0f / scale,
                        .Alignment = Alignment,
                        .Wrap = Wrap,
                        .LineSpacing = LineSpacing};
}

TextLayoutResult Text::LayoutAt(int uiSize, const Rect& area) const {
    return LayoutText(ParseRichText(Value, Color, RichText), SettingsAt(uiSize), area);
}

// A change is reported once, since the snapshot is updated on the spot; SetVerticesDirty keeps it
// on record when Layout made the call. A new setting that affects the layout must join both the
// comparison and the snapshot. Colour belongs here because placed glyphs carry their own.
bool Text::ContentChanged() {
    const float scale = CanvasScale();
    const glm::vec2 areaSize = GetRectTransform().Size();
    const bool changed = Value != _builtValue || FontName != _builtFont || FontSize != _builtSize ||
                         Alignment != _builtAlignment || Wrap != _builtWrap || RichText != _builtRich ||
                         AutoSize != _builtAuto || MinSize != _builtMin || MaxSize != _builtMax ||
                         LineSpacing != _builtSpacing || scale != _builtScale || areaSize != _builtAreaSize ||
                         Color != _builtColor;
    if (changed) {
        _builtValue = Value;
        _builtFont = FontName;
        _builtSize = FontSize;
        _builtAlignment = Alignment;
        _builtWrap = Wrap;
        _builtRich = RichText;
        _builtAuto = AutoSize;
        _builtMin = MinSize;
        _builtMax = MaxSize;
        _builtSpacing = LineSpacing;
        _builtScale = scale;
        _builtAreaSize = areaSize;
        _builtColor = Color;
        _layoutValid = false;
        SetVerticesDirty();
    }
    return changed;
}

const TextLayoutResult& Text::Layout() {
    // Must come first, as it clears _layoutValid when an input has changed.
    ContentChanged();
    if (_layoutValid) {
        return _layout;
    }
    const Rect area = GetRectTransform().GetRect();
    if (!AutoSize) {
        _resolvedSize = FontSize;
        _layout = LayoutAt(FontSize, area);
    } else {
        // The largest size whose block fits the rectangle; the smallest when none does.
        int lo = std::max(1, MinSize);
        int hi = std::max(lo, MaxSize);
        const auto fits = [&](const TextLayoutResult& laid) {
            // The width test matters when Wrap is off and lines run as long as their text.
            return laid.Extent.y <= area.Size.y + 0.01f && laid.Extent.x <= area.Size.x + 0.01f;
        };
        _resolvedSize = lo;
        // Binary search, which relies on text growing with its size. For 10 to 40 with 30 the
        // largest that fits, it tries 25, 33, 29, 31 and 30.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(LayoutAt(mid, area))) {
                _resolvedSize = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        _layout = LayoutAt(_resolvedSize, area);
    }
    _layoutValid = true;
    return _layout;
}

int Text::ResolvedFontSize() {
    // Brings _resolvedSize up to date before it is read.
    Layout();
    return _resolvedSize;
}

float Text::PreferredWidth() {
    Rect unbounded{{0, 0}, {1e6f, 1e6f}};
    // Automatic sizing is measured at its largest size, so the result doesn't depend on the
    // current rectangle. Line breaks in the text still apply, and the widest line counts.
    TextSettings settings = SettingsAt(AutoSize ? std::max(1, MaxSize) : FontSize);
    settings.Wrap = false;
    return LayoutText(ParseRichText(Value, Color, RichText), settings, unbounded).Extent.x;
}

float Text::PreferredHeight() {
    const Rect area{{0, 0}, {GetRectTransform().Size().x, 1e6f}};
    // With AutoSize the size comes from the current rectangle, height included, and only the
    // measuring area is unbounded.
    return LayoutAt(AutoSize ? ResolvedFontSize() : FontSize, area).Extent.y;
}

void Text::Populate(UIMesh& mesh) {
    for (const PlacedGlyph& glyph : Layout().Glyphs) {
        mesh.AddQuad(glyph.Page, glyph.Area, glyph.Uv, glyph.Color);
    }
}

} // namespace Platform::UI
