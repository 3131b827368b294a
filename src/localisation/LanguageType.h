#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Norvo::Localisation {

/// The languages texts can be in; a member's name is also the name of its data asset.
enum class LanguageType {
    English = 0,
    French = 1,
    Japanese = 2,
    Korean = 3,
    ChineseSimplified = 4,
    ChineseTraditional = 5,
    German = 6,
    Portuguese = 7,
    Spanish = 8,
    Turkish = 9,
    Russian = 10,
    Italian = 11,
    Ukrainian = 12,
    Unknown = 13,
};

/// Every member in numeric order.
inline constexpr std::array<LanguageType, 14> ALL_LANGUAGES{LanguageType::English,
                                                            LanguageType::French,
                                                            LanguageType::Japanese,
                                                            LanguageType::Korean,
                                                            LanguageType::ChineseSimplified,
                                                            LanguageType::ChineseTraditional,
                                                            LanguageType::German,
                                                            LanguageType::Portuguese,
                                                            LanguageType::Spanish,
                                                            LanguageType::Turkish,
                                                            LanguageType::Russian,
                                                            LanguageType::Italian,
                                                            LanguageType::Ukrainian,
                                                            LanguageType::Unknown};

/// The member's name ("ChineseSimplified").
std::string_view LanguageName(LanguageType language);
/// The member of that exact name, if any.
std::optional<LanguageType> LanguageByName(std::string_view name);

} // namespace Norvo::Localisation
