/*
 * Works out the player's language from locale environment variables. Locale picks a string through
 * the lookup function it is given, and FromProcess is such a lookup over the real environment.
 * FromLocale cuts the string into lower-case subtags and maps the first one to a language, except
 * that Chinese is settled by the later ones.
 */
#include "localisation/DeviceLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <vector>

namespace Norvo::Localisation {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters, since std::tolower is undefined for negative values
    // other than EOF.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

/// "zh_CN.UTF-8@euro" → {"zh", "cn"}; "zh-Hant-TW" → {"zh", "hant", "tw"}.
std::vector<std::string> Subtags(std::string_view locale) {
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string current;
    for (const char c : base) {
        if (c == '_' || c == '-') {
            parts.push_back(Lower(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // The last subtag has no separator after it. Pushing it even when empty guarantees at least
    // one element, which FromLocale's parts.front() relies on.
    parts.push_back(Lower(current));
    return parts;
}

LanguageType Chinese(const std::vector<std::string>& parts) {
    // Index 0 is "zh" itself. The first recognised tag decides, so "zh-Hant-CN" is traditional
    // although "cn" follows.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& tag = parts[i];
        if (tag == "hans" || tag == "cn" || tag == "sg") {
            return LanguageType::ChineseSimplified;
        }
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") {
            return LanguageType::ChineseTraditional;
        }
    }
    return LanguageType::Unknown;
}

} // namespace

std::string DeviceLanguage::Locale(const Environment& environment) {
    std::string language = environment("LANGUAGE");
    // "de:en" gives "de"; a value starting with a colon gives an empty string and falls through to
    // the other variables.
    language = language.substr(0, language.find(':'));
    if (!language.empty()) {
        return language;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::string value = environment(name); !value.empty()) {
            return value;
        }
    }
    return {};
}

LanguageType DeviceLanguage::FromLocale(std::string_view locale) {
    static const std::map<std::string, LanguageType, std::less<>> BY_CODE{
        {"en", LanguageType::English},    {"fr", LanguageType::French},   {"de", LanguageType::German},
        {"it", LanguageType::Italian},    {"ja", LanguageType::Japanese}, {"ko", LanguageType::Korean},
        {"pt", LanguageType::Portuguese}, {"ru", LanguageType::Russian},  {"es", LanguageType::Spanish},
        {"tr", LanguageType::Turkish},    {"uk", LanguageType::Ukrainian}};
    const std::vector<std::string> parts = Subtags(locale);
    if (parts.front() == "zh") {
        return Chinese(parts);
    }
    // Regions are ignored here, so "pt_BR" is Portuguese; "C" becomes "c", has no entry and gives
    // Unknown.
    const auto found = BY_CODE.find(parts.front());
    return found != BY_CODE.end() ? found->second : LanguageType::Unknown;
}

std::string DeviceLanguage::FromProcess(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and building a std::string from null is
    // undefined.
    return value != nullptr ? value : "";
}

} // namespace Norvo::Localisation
