#pragma once

/// Stored state of one shop item.
struct ShopContentDataState {
    bool Unlocked = false; ///< The item is owned.
    bool Avaible = false;  ///< The item has been offered and may be bought or won.
    float Paid = 0.0f;     ///< Coins paid so far toward an item bought in several steps.

    /// A new state of an owned item.
    static ShopContentDataState Unlock() { return {.Unlocked = true}; }
    /// A new state of an item that may now be bought or won.
    static ShopContentDataState SetAvaible() { return {.Avaible = true}; }

    bool operator==(const ShopContentDataState&) const = default;
};
