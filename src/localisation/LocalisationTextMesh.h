#pragma once

#include "localisation/BaseLocalisationComponent.h"
#include "platform/ui/Text.h"

namespace Norvo::Localisation {

/// Shows its id's text in the current language and font; without a text it leaves the element as is.
class LocalisationTextMesh : public BaseLocalisationComponent {
public:
    Platform::Ref<Platform::UI::Text> _textMesh; ///< Null: the text on this object.

    void Awake() override;

protected:
    void TextChanged() override { UpdateText(); }
    /// Enables or disables the element with the component, and brings it up to date when enabled.
    void Active(bool state) override;
    /// Writes the text (and the font) into the element.
    virtual void UpdateText();
    /// The text to show, given the fetched one.
    [[nodiscard]] virtual std::string Shown(const std::string& text) const { return text; }
};

} // namespace Norvo::Localisation
