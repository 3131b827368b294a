#pragma once

#include "frame/Multicast.h"
#include "localisation/DataAsset.h"
#include "localisation/DeviceLanguage.h"
#include "localisation/LanguageType.h"

#include <optional>
#include <string>

namespace Norvo::Localisation {

/// The process-wide language: its texts, its font, and the event every bound text listens to.
class LocalisationSingleton {
public:
    /// Raised once per change, after the new texts and font are in place.
    static inline Multicast<LanguageType> OnLanguageChanged;

    /// The device language; a language chosen on the command line wins over it.
    [[nodiscard]] static LanguageType GetSystemLanguage();
    /// The same from a given environment (tests).
    [[nodiscard]] static LanguageType GetSystemLanguage(const DeviceLanguage::Environment& environment);
    /// Changes the language; always true.
    static bool SetLanguage(LanguageType language);
    /// Loads the language's texts and font and tells the listeners; always true.
    static bool ChangeLanguage(LanguageType language);

    /// The current language's text for the id, if it has one.
    [[nodiscard]] static std::optional<std::string> GetText(const std::string& id);
    /// Nothing without an asset, else the asset's text for the id.
    [[nodiscard]] static std::optional<std::string> FetchTextById(const DataAsset* asset,
                                                                  const std::string& id);
    /// The override's font for the language, else the default font; empty without a fonts asset.
    [[nodiscard]] static std::string FetchFontByLanguage(LanguageType language);

    [[nodiscard]] static LanguageType Language() { return _language; }
    /// Font name of the current language.
    [[nodiscard]] static const std::string& Font() { return _font; }

    /// The language the player asked for on the command line, replacing the device's.
    static void SetLanguageOverride(std::optional<LanguageType> language) { _override = language; }
    /// Back to the state of a fresh process (tests, a new engine on another data folder).
    static void Reset();

private:
    static void LoadFontsAsset();
    static void LoadDataAsset(LanguageType language);

    static inline LanguageType _language = LanguageType::English;
    static inline std::string _font;
    static inline std::optional<FontsAsset> _fontsAsset;
    static inline std::optional<DataAsset> _dataAsset;
    static inline std::optional<LanguageType> _override;
};

} // namespace Norvo::Localisation
