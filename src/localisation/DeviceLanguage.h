#pragma once

#include "localisation/LanguageType.h"

#include <functional>
#include <string>
#include <string_view>

namespace Norvo::Localisation {

/// The desktop's stand-in for the phone's device language: the locale the user set.
class DeviceLanguage {
public:
    /// Reads an environment variable; empty when unset.
    using Environment = std::function<std::string(const char* name)>;

    /// The first set of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG, as the C library
    /// ranks them for messages; empty when none is set.
    [[nodiscard]] static std::string Locale(const Environment& environment);
    /// A locale ("zh_CN.UTF-8", "ru", "zh-Hant-TW") as a language; plain Chinese without a script or
    /// region is Unknown, as is anything the game has no member for.
    [[nodiscard]] static LanguageType FromLocale(std::string_view locale);
    /// The process environment.
    [[nodiscard]] static std::string FromProcess(const char* name);
};

} // namespace Norvo::Localisation
