/*
 * Keeps a component's text in step with the current language. Awake secures a LocalisationId and
 * subscribes to language changes, and the subscription lasts until OnDestroy. Enabling and each
 * language change fetch the text by that id, then tell the subclass through Active or TextChanged.
 */
#include "localisation/BaseLocalisationComponent.h"

#include "localisation/LocalisationSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"

namespace Norvo::Localisation {

void BaseLocalisationComponent::Awake() {
    if (!_localisationId) {
        _localisationId = GetComponent<LocalisationId>();
    }
    if (!_localisationId) {
        _localisationId = GetGameObject().AddComponent<LocalisationId>();
    }
    _languageListener =
        LocalisationSingleton::OnLanguageChanged.Add(this, &BaseLocalisationComponent::OnLanguageChanged);
}

void BaseLocalisationComponent::OnDestroy() {
    // Must happen before the object goes, or a later language change would call into a destroyed
    // component.
    LocalisationSingleton::OnLanguageChanged.Remove(_languageListener);
    _languageListener = -1;
}

void BaseLocalisationComponent::OnEnable() {
    _state = true;
    // State and text are set before Active, so an override already sees the current values of
    // both.
    _text = LocalisationSingleton::GetText(Id());
    Active(true);
}

void BaseLocalisationComponent::OnDisable() {
    _state = false;
    Active(false);
}

std::string BaseLocalisationComponent::Id() const {
    const LocalisationId* id = _localisationId.Get();
    return id != nullptr ? id->Id : std::string();
}

std::string LocalisationId::TextFor(const Platform::Component& element, const std::string& authored) {
    const LocalisationId* id = element.GetComponent<LocalisationId>();
    if (id == nullptr) {
        return authored;
    }
    // Only a missing text falls back; one that exists but is empty is returned empty.
    return LocalisationSingleton::GetText(id->Id).value_or(authored);
}

void BaseLocalisationComponent::OnLanguageChanged(LanguageType /*language*/) {
    _text = LocalisationSingleton::GetText(Id());
    TextChanged();
}

} // namespace Norvo::Localisation

using Norvo::Localisation::BaseLocalisationComponent;
using Norvo::Localisation::LocalisationId;

REFLECT_COMPONENT(LocalisationId) {
    type.Field("Id", &LocalisationId::Id);
}

REFLECT_COMPONENT(BaseLocalisationComponent) {
    type.Field("_localisationId", &BaseLocalisationComponent::_localisationId);
}
