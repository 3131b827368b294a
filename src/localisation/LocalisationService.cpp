#include "localisation/LocalisationService.h"

#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "localisation/LocalisationSingleton.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/sdk/IPublisherSdk.h"

using Norvo::Localisation::LocalisationSingleton;

void LocalisationService::Awake() {
    Instance = this;
    _isAsianFont = true;
    Services::Register<ILocalisationService>(this);
    _initListener = ServicesEvents::OnInit.Add(this, &LocalisationService::GameInit);
    // The splash shows before the first game init; it should already speak the player's language.
    GameInit();
}

void LocalisationService::OnDestroy() {
    ServicesEvents::OnInit.Remove(_initListener);
    _initListener = -1;
    Services::Unregister<ILocalisationService>(this);
    if (Instance == this) {
        Instance = nullptr;
    }
}

std::string LocalisationService::GetLocalizedValue(const std::string& id, const std::string& fallback) const {
    if (Platform::IPublisherSdk* publisher = Platform::IPublisherSdk::Current()) {
        if (std::optional<std::string> text = publisher->GetLocalizedString(id); text && !text->empty()) {
            return *text;
        }
    }
    // Off the phone the publisher has few strings; the shipped texts stand in for the rest.
    if (std::optional<std::string> text = LocalisationSingleton::GetText(id); text && !text->empty()) {
        return *text;
    }
    return fallback;
}

void LocalisationService::GameInit() {
    LocalisationSingleton::SetLanguage(LocalisationSingleton::GetSystemLanguage());
}

REFLECT_COMPONENT(LocalisationService) {
    type.Operation("GameInit", &LocalisationService::GameInit);
}
