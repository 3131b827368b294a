#pragma once

#include "persistence/ShopContentDataState.h"

#include <string>

/// Reads and writes the stored state of shop items. Every change is saved at once.
class ShopUtils {
public:
    /// Whether the item has a stored state marked available.
    [[nodiscard]] static bool IsAvaible(const std::string& dataId);
    /// The stored state, or a fresh one that is not stored.
    [[nodiscard]] static ShopContentDataState GetState(const std::string& dataId);
    /// Marks the item available (offered: it may be bought or won now).
    static void SetAvaible(const std::string& dataId);
    /// Adds amount to what was paid toward the item; returns the new total.
    static float Paid(const std::string& dataId, float amount);
};
