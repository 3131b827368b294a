#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <fmt/format.h>
#include <string>

namespace Platform::UI {

/// A text element: font, size, colour, alignment, wrapping, rich-text colour tags and
/// optional automatic sizing. The text it was authored with stays readable as a format
/// template ("{0} coins").
class Text : public Graphic {
public:
    std::string Value;                         ///< Shown text (data field "Text"), UTF-8.
    std::string FontName = FontLibraryLatin(); ///< Font by name; missing characters come from the CJK font.
    int FontSize = 40;                         ///< UI units.
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;      ///< Breaks lines at the rectangle's width.
    bool RichText = true;  ///< Reads <color=#RRGGBBAA> tags.
    bool AutoSize = false; ///< Picks the largest size in [MinSize, MaxSize] that fits.
    int MinSize = 10;      ///< UI units.
    int MaxSize = 40;      ///< UI units.
    float LineSpacing = 1.0f;

    void Awake() override;

    /// The text as authored, for formatting ("Level {0}").
    [[nodiscard]] const std::string& Template() const { return _template; }
    void SetText(std::string text) { Value = std::move(text); }
    /// Fills the authored template's positional fields ("{0}") with the arguments.
    template <typename... Args>
    void SetFormatted(Args&&... args) {
        Value = fmt::format(fmt::runtime(_template), std::forward<Args>(args)...);
    }

    /// The size used after automatic sizing, UI units.
    [[nodiscard]] int ResolvedFontSize();
    /// Glyphs of the current text, laid out in the rectangle.
    const TextLayoutResult& Layout();
    /// Width of the text on one line, and height of the text wrapped to the current width, UI units.
    [[nodiscard]] float PreferredWidth();
    [[nodiscard]] float PreferredHeight();

    static const char* FontLibraryLatin();

protected:
    void Populate(UIMesh& mesh) override;
    bool ContentChanged() override;

private:
    [[nodiscard]] TextSettings SettingsAt(int uiSize) const;
    [[nodiscard]] float CanvasScale() const;
    TextLayoutResult LayoutAt(int uiSize, const Rect& area) const;

    std::string _template;
    TextLayoutResult _layout;
    int _resolvedSize = 0;
    bool _layoutValid = false;
    // What the current layout was made from.
    std::string _builtValue;
    std::string _builtFont;
    int _builtSize = 0;
    TextAnchor _builtAlignment = TextAnchor::UpperLeft;
    bool _builtWrap = true;
    bool _builtRich = true;
    bool _builtAuto = false;
    int _builtMin = 0;
    int _builtMax = 0;
    float _builtSpacing = 1.0f;
    float _builtScale = 0.0f;
    glm::vec2 _builtAreaSize{-1.0f};
    glm::vec4 _builtColor{-1.0f};
};

} // namespace Platform::UI
