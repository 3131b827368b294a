#pragma once

#include <array>
#include <string_view>

/// The four locations of the game; None while the player has none yet.
enum class LocationType { None = 0, Kitchen = 1, Bedroom = 2, Garage = 3, Kidsroom = 4 };

/// Member names by value.
inline constexpr std::array<std::string_view, 5> LOCATION_TYPE_NAMES = {"None", "Kitchen", "Bedroom",
                                                                        "Garage", "Kidsroom"};
