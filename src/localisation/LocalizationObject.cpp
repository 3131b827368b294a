/*
 * Shows a word looked up by id, alone or inside a format with further values. Awake records the
 * authored text and picks the font, Start shows the word when no template is set, and the value
 * setters share TryLocalize with it for writing to the element.
 */
#include "localisation/LocalizationObject.h"

#include "frame/Configs.h"
#include "frame/Debug.h"
#include "frame/ILocalisationService.h"
#include "frame/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace Norvo::Localisation {

void LocalizationObject::Awake() {
    _tmpText = GetComponent<Platform::UI::Text>();
    Platform::UI::Text* text = _tmpText.Get();
    if (text == nullptr) {
        return;
    }
    // A non-empty template takes precedence over the current value. It is read in Awake, before
    // this component writes to the element, because later the value would be an already localised
    // text.
    _originalText = text->Template().empty() ? text->Value : text->Template();
    const ILocalisationService* service = Services::Localisation();
    const GameSettings& settings = Configs::Game.Get();
    const Platform::AssetPath& font =
        service != nullptr && service->IsAsianFont() ? settings.AsianFont : settings.EuropeanFont;
    // No font in the settings: the element keeps its own, which finds CJK glyphs by itself.
    if (!font.Empty()) {
        text->FontName = font.Path;
    }
}

void LocalizationObject::Start() {
    // A template needs values, so an object with one shows nothing new until SetValue or
    // SetFormatValue is called.
    if (!_textTemplate.empty()) {
        return;
    }
    if (!TryLocalize({}, {})) {
        Debug::Log("Dont have object for localize (" + GetGameObject().Name() + ")");
    }
}

bool LocalizationObject::SetValue(const std::vector<std::string>& values) {
    return TryLocalize(_textTemplate, values);
}

bool LocalizationObject::SetFormatValue(const std::string& format, const std::vector<std::string>& values) {
    return TryLocalize(format, values);
}

bool LocalizationObject::TryLocalize(const std::string& format, const std::vector<std::string>& values) {
    Platform::UI::Text* text = _tmpText.Get();
    if (text == nullptr) {
        return false;
    }
    const ILocalisationService* service = Services::Localisation();
    const std::string word =
        service != nullptr ? service->GetLocalizedValue(Id, _originalText) : _originalText;
    // Without a format there is no place for the values, so they are ignored.
    if (format.empty()) {
        text->SetText(word);
        return true;
    }
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    // The word goes in first and so takes "{0}", moving values[0] to "{1}": the format "{0}: {1}"
    // with the word "Score" and the value "5" gives "Score: 5".
    arguments.push_back(word);
    for (const std::string& value : values) {
        arguments.push_back(value);
    }
    try {
        text->SetText(fmt::vformat(format, arguments));
    } catch (const fmt::format_error& error) {
        // Formats are data; a broken one shows the word rather than nothing.
        Debug::LogWarning(fmt::format("localisation: format \"{}\" of {}: {}", format, Id, error.what()));
        text->SetText(word);
    }
    // A broken format counts as success too, since the word was written.
    return true;
}

} // namespace Norvo::Localisation

using Norvo::Localisation::LocalizationObject;

REFLECT_COMPONENT(LocalizationObject) {
    type.Field("Id", &LocalizationObject::Id).Field("_textTemplate", &LocalizationObject::_textTemplate);
}
