/*
 * Writes the inherited text, passed through Shown, and the current font into a UI text element.
 * Both a text change and enabling end in UpdateText, so a derived class can alter what appears by
 * overriding Shown alone.
 */
#include "localisation/LocalisationTextMesh.h"

#include "localisation/LocalisationSingleton.h"
#include "platform/engine/TypeRegistry.h"

namespace Norvo::Localisation {

void LocalisationTextMesh::Awake() {
    BaseLocalisationComponent::Awake();
    if (!_textMesh) {
        _textMesh = GetComponent<Platform::UI::Text>();
    }
    if (Platform::UI::Text* text = _textMesh.Get()) {
        text->RichText = true;
    }
}

void LocalisationTextMesh::Active(bool state) {
    Platform::UI::Text* text = _textMesh.Get();
    if (text == nullptr) {
        return;
    }
    text->SetEnabled(state);
    if (state) {
        UpdateText();
    }
}

void LocalisationTextMesh::UpdateText() {
    Platform::UI::Text* text = _textMesh.Get();
    // Without a text, the element keeps its font as well as its content.
    if (text == nullptr || !_text) {
        return;
    }
    text->SetText(Shown(*_text));
    // An empty name would overwrite the element's own font with nothing.
    if (!LocalisationSingleton::Font().empty()) {
        text->FontName = LocalisationSingleton::Font();
    }
}

} // namespace Norvo::Localisation

using Norvo::Localisation::BaseLocalisationComponent;
using Norvo::Localisation::LocalisationTextMesh;

REFLECT_COMPONENT(LocalisationTextMesh) {
    type.Base<BaseLocalisationComponent>().Field("_textMesh", &LocalisationTextMesh::_textMesh);
}
