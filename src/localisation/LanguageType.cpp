/*
 * Converts languages to names and back from one switch, since LanguageByName compares against
 * LanguageName for each element of ALL_LANGUAGES; a new member therefore needs both a case here
 * and a place in that array.
 */
#include "localisation/LanguageType.h"

namespace Norvo::Localisation {

std::string_view LanguageName(LanguageType language) {
    switch (language) {
    case LanguageType::English:
        return "English";
    case LanguageType::French:
        return "French";
    case LanguageType::Japanese:
        return "Japanese";
    case LanguageType::Korean:
        return "Korean";
    case LanguageType::ChineseSimplified:
        return "ChineseSimplified";
    case LanguageType::ChineseTraditional:
        return "ChineseTraditional";
    case LanguageType::German:
        return "German";
    case LanguageType::Portuguese:
        return "Portuguese";
    case LanguageType::Spanish:
        return "Spanish";
    case LanguageType::Turkish:
        return "Turkish";
    case LanguageType::Russian:
        return "Russian";
    case LanguageType::Italian:
        return "Italian";
    case LanguageType::Ukrainian:
        return "Ukrainian";
    case LanguageType::Unknown:
        return "Unknown";
    }
    // Reached only by a number cast to the enum that matches no member, such as 99.
    return "Unknown";
}

std::optional<LanguageType> LanguageByName(std::string_view name) {
    for (const LanguageType language : ALL_LANGUAGES) {
        // Case counts, so "english" finds nothing, while "Unknown" returns the Unknown member
        // rather than nullopt.
        if (LanguageName(language) == name) {
            return language;
        }
    }
    return std::nullopt;
}

} // namespace Norvo::Localisation
