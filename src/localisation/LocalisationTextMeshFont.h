#pragma once

#include "localisation/LanguageType.h"
#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

#include <string>

namespace Norvo::Localisation {

/// Keeps an element in the current language's font, whatever its text.
class LocalisationTextMeshFont : public Platform::Component {
public:
    Platform::Ref<Platform::UI::Text> _textMesh; ///< Null: the text on this object.

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChanged(LanguageType language);
    void Apply();

    std::string _font;
    bool _state = false;
    int _languageListener = -1;
};

} // namespace Norvo::Localisation
