/*
 * Numbers the mechanics from 0 without gaps, so that a value doubles as the index of its name in
 * the table below.
 */
#pragma once

#include <array>
#include <string_view>

/// The level mechanics that a level event can announce.
enum class MechanicType {
    None = 0,
    Rigidbody = 1,
    Knife = 2,
    Saw = 3,
    MovingSaw = 4,
    Bomb = 5,
    Basketbomb = 6,
    Bubblegum = 7,
    Button = 8,
    Fan = 9,
    Resize = 10,
    Water = 11,
    Portal = 12,
    MovingObjects = 13,
    Pudding = 14,
    Toaster = 15,
    SlamDunk = 16,
    // Value 17 picks the last of the 18 names; a member added after it needs a name at index 18
    // and an array size of 19.
    Conveyor = 17,
};

/// Member names by value.
inline constexpr std::array<std::string_view, 18> MECHANIC_TYPE_NAMES = {
    "None",       "Rigidbody",     "Knife",   "Saw",     "MovingSaw", "Bomb",
    "Basketbomb", "Bubblegum",     "Button",  "Fan",     "Resize",    "Water",
    "Portal",     "MovingObjects", "Pudding", "Toaster", "SlamDunk",  "Conveyor"};
