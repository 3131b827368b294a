#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Norvo::Localisation {

/// A game text looked up by id through the localisation service, its authored text the fallback,
/// optionally formatted with values: "{0}" is the looked-up word, "{1}", "{2}", ... the values.
class LocalizationObject : public Platform::Component {
public:
    std::string Id;            ///< The text id.
    std::string _textTemplate; ///< Format of word and values; empty: the word alone, shown at once.

    void Awake() override;
    void Start() override;

    /// Shows the word formatted with the values through the object's own format.
    bool SetValue(const std::vector<std::string>& values);
    /// Shows the word formatted with the values through the given format.
    bool SetFormatValue(const std::string& format, const std::vector<std::string>& values);
    /// Writes the text; false when there is no text element.
    bool TryLocalize(const std::string& format, const std::vector<std::string>& values);

    /// The element's authored text.
    [[nodiscard]] const std::string& OriginalText() const { return _originalText; }

private:
    Platform::Ref<Platform::UI::Text> _tmpText;
    std::string _originalText;
};

} // namespace Norvo::Localisation
