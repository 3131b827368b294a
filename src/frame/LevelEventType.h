#pragma once

#include <array>
#include <string_view>

/// What happens at a level: a new mechanic, a gift, a new location, a boss.
enum class LevelEventType { None = 0, Mechanic = 1, Gift = 2, Location = 3, Boss = 4 };

/// Member names by value.
inline constexpr std::array<std::string_view, 5> LEVEL_EVENT_TYPE_NAMES = {"None", "Mechanic", "Gift",
                                                                           "Location", "Boss"};
