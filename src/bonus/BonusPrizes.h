#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>

/// What the chest game and the fortune wheel share to pay out: coins saved before they fly, and
/// gifts through the gift box, or straight into the record when the build has no gift box.
class BonusPrizes {
public:
    /// Adds coins to the stored balance, saves, and reports the income at place.
    static void AddCoins(int coins, const std::string& place);
    /// Flies coins from a world position into the counter (the display only).
    static void FlyCoins(glm::vec3 worldPosition, int coins);
    /// Shows the counter with the stored balance.
    static void ShowCounter();
    /// Shows an item gift (a coin gift when the id is empty or the item is owned); onCollect runs once
    /// it has been taken.
    static void ShowGift(const std::string& itemId, std::function<void()> onCollect);
    /// Grants an item gift without showing it: the item is unlocked, or the coin gift is added.
    static void GrantGiftNow(const std::string& itemId);
    /// Coins of a coin gift.
    [[nodiscard]] static int GiftCoins();
};
