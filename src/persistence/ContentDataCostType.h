#pragma once

#include <array>
#include <string_view>

/// How a content item is paid for. The second name begins with the Cyrillic letter U+0421.
enum class ContentDataCostType { None = 0, Сurrency = 1, Ads = 2, IAP = 3 };

/// Member names by value.
inline constexpr std::array<std::string_view, 4> CONTENT_DATA_COST_TYPE_NAMES = {"None", "\u0421urrency",
                                                                                 "Ads", "IAP"};
