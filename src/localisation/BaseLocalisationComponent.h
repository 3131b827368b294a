#pragma once

#include "localisation/LanguageType.h"
#include "localisation/LocalisationId.h"
#include "platform/engine/Component.h"

#include <optional>
#include <string>

namespace Norvo::Localisation {

/// A text kept in the current language: fetched when enabled and again at every language change,
/// even while disabled, so it is current when it shows again.
class BaseLocalisationComponent : public Platform::Component {
public:
    Platform::Ref<LocalisationId> _localisationId; ///< Null: the one on this object, added when missing.

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The id on the object's LocalisationId; empty without one.
    [[nodiscard]] std::string Id() const;
    /// The fetched text; none when the language has no text for the id.
    [[nodiscard]] const std::optional<std::string>& FetchedText() const { return _text; }

protected:
    /// The fetched text changed with the language.
    virtual void TextChanged() {}
    /// The component was enabled (true) or disabled (false).
    virtual void Active(bool /*state*/) {}

    std::optional<std::string> _text;
    bool _state = false;

private:
    void OnLanguageChanged(LanguageType language);

    int _languageListener = -1;
};

} // namespace Norvo::Localisation
