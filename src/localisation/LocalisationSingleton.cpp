/*
 * Keeps the process-wide language, texts and font in static members and replaces them in one
 * sequence. A change makes sure the fonts asset is held, swaps the texts, records language and
 * font, and raises OnLanguageChanged at the end, so listeners that read back from here see the new
 * state. A failed load is logged and leaves its asset empty, which readers see as a missing text
 * or an empty font name.
 */
#include "localisation/LocalisationSingleton.h"

#include "frame/Debug.h"
#include "localisation/LocalisationConstants.h"
#include "platform/engine/Resources.h"

#include <nlohmann/json.hpp>

namespace Norvo::Localisation {

LanguageType LocalisationSingleton::GetSystemLanguage() {
    return GetSystemLanguage(&DeviceLanguage::FromProcess);
}

LanguageType LocalisationSingleton::GetSystemLanguage(const DeviceLanguage::Environment& environment) {
    // The override is checked first, so the environment is not looked at while one is set. The
    // result is only returned; making it current takes a call to ChangeLanguage.
    if (_override) {
        return *_override;
    }
    return DeviceLanguage::FromLocale(DeviceLanguage::Locale(environment));
}

bool LocalisationSingleton::SetLanguage(LanguageType language) {
    ChangeLanguage(language);
    return true;
}

bool LocalisationSingleton::ChangeLanguage(LanguageType language) {
    // One fonts asset serves every language, so it is kept across changes. A failed load leaves it
    // empty and is tried again on the next change.
    if (!_fontsAsset) {
        LoadFontsAsset();
    }
    // LoadDataAsset can return without assigning, so the old texts must go first or they would be
    // shown under the new language.
    _dataAsset.reset();
    LoadDataAsset(language);
    _language = language;
    _font = FetchFontByLanguage(language);
    OnLanguageChanged.Invoke(language);
    return true;
}

std::optional<std::string> LocalisationSingleton::GetText(const std::string& id) {
    return FetchTextById(_dataAsset ? &*_dataAsset : nullptr, id);
}

std::optional<std::string> LocalisationSingleton::FetchTextById(const DataAsset* asset,
                                                                const std::string& id) {
    if (asset == nullptr) {
        return std::nullopt;
    }
    return asset->GetContentById(id);
}

std::string LocalisationSingleton::FetchFontByLanguage(LanguageType language) {
    return _fontsAsset ? _fontsAsset->FontFor(language) : std::string();
}

void LocalisationSingleton::Reset() {
    _language = LanguageType::English;
    _font.clear();
    _fontsAsset.reset();
    _dataAsset.reset();
    // The override goes too, so the device language counts again afterwards.
    _override.reset();
    OnLanguageChanged.Clear();
}

void LocalisationSingleton::LoadFontsAsset() {
    const std::string name =
        std::string(LocalisationConstants::RESOURCES_ROOT_PATH) + LocalisationConstants::FONTS_ASSET;
    auto document = Platform::Resources::Current().LoadJson(name);
    if (!document) {
        Debug::LogError("localisation: no fonts asset " + name + ": " + document.Error());
        return;
    }
    std::string error;
    _fontsAsset = FontsAsset::FromJson(*document.Value(), error);
    if (!_fontsAsset) {
        Debug::LogError("localisation: " + name + ": " + error);
    }
}

void LocalisationSingleton::LoadDataAsset(LanguageType language) {
    const std::string name =
        std::string(LocalisationConstants::RESOURCES_DATA_PATH) + std::string(LanguageName(language));
    auto& resources = Platform::Resources::Current();
    if (!resources.Exists(name)) {
        // A language without texts keeps every authored text.
        Debug::Log("localisation: no texts for " + std::string(LanguageName(language)));
        return;
    }
    auto document = resources.LoadJson(name);
    std::string error = document ? std::string() : document.Error();
    if (document) {
        _dataAsset = DataAsset::FromJson(*document.Value(), error);
    }
    // Covers both a failed load and a failed parse; error holds the message of whichever happened.
    if (!_dataAsset) {
        Debug::LogError("localisation: " + name + ": " + error + "; the authored texts stay");
    }
}

} // namespace Norvo::Localisation
