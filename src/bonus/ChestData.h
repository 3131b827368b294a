#pragma once

#include <glm/vec3.hpp>
#include <string>

/// What one chest holds, decided when the chest room is set up.
struct ChestData {
    enum class ChestItemType { Coins = 0, Item = 1 };

    int Coins = 0;      ///< Coins in a coin chest.
    std::string ItemId; ///< The prize item of the item chest; empty when no locked item was left.
    ChestItemType Type = ChestItemType::Coins;
    glm::vec3 Position{0.0f}; ///< World position: coins fly from here and the character looks here.
};
