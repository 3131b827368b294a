/*
 * Keeps a text element's font in step with the current language without touching its content. The
 * language subscription lasts from Awake to OnDestroy, so a disabled component still follows
 * changes, and enabling applies the current font again.
 */
#include "localisation/LocalisationTextMeshFont.h"

#include "localisation/LocalisationSingleton.h"
#include "platform/engine/TypeRegistry.h"

namespace Norvo::Localisation {

void LocalisationTextMeshFont::Awake() {
    if (!_textMesh) {
        _textMesh = GetComponent<Platform::UI::Text>();
    }
    _languageListener =
        LocalisationSingleton::OnLanguageChanged.Add(this, &LocalisationTextMeshFont::OnLanguageChanged);
}

void LocalisationTextMeshFont::OnDestroy() {
    // The event is static and outlives this component; a listener left behind would still point at
    // the destroyed object.
    LocalisationSingleton::OnLanguageChanged.Remove(_languageListener);
    _languageListener = -1;
}

void LocalisationTextMeshFont::OnEnable() {
    _state = true;
    // A change raised before Awake subscribed was not heard, so the current font is fetched here.
    _font = LocalisationSingleton::Font();
    if (Platform::UI::Text* text = _textMesh.Get()) {
        text->SetEnabled(true);
    }
    Apply();
}

void LocalisationTextMeshFont::OnDisable() {
    _state = false;
    if (Platform::UI::Text* text = _textMesh.Get()) {
        text->SetEnabled(false);
    }
}

void LocalisationTextMeshFont::OnLanguageChanged(LanguageType /*language*/) {
    _font = LocalisationSingleton::Font();
    Apply();
}

void LocalisationTextMeshFont::Apply() {
    Platform::UI::Text* text = _textMesh.Get();
    if (text != nullptr && !_font.empty()) {
        text->FontName = LocalisationSingleton::Font();
    }
}

} // namespace Norvo::Localisation

using Norvo::Localisation::LocalisationTextMeshFont;

REFLECT_COMPONENT(LocalisationTextMeshFont) {
    type.Field("_textMesh", &LocalisationTextMeshFont::_textMesh);
}
