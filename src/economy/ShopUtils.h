#pragma once

#include "persistence/ShopContentDataState.h"
#include "platform/engine/FieldCodec.h"

#include <string>

class ContentData;

/// Reads and writes the stored state of shop items. Every change is saved at once.
class ShopUtils {
public:
    /// Whether the item is owned: from the start by the catalogue, or since by the stored state.
    [[nodiscard]] static bool IsUnlocked(const std::string& dataId);
    /// Whether the item has a stored state marked available.
    [[nodiscard]] static bool IsAvaible(const std::string& dataId);
    /// The stored state, or a fresh one that is not stored.
    [[nodiscard]] static ShopContentDataState GetState(const std::string& dataId);
    /// Marks the item owned, saves, and tells the channel's statistics.
    static void Unlock(const std::string& dataId);
    /// Marks the item available (offered: it may be bought or won now).
    static void SetAvaible(const std::string& dataId);
    /// Adds amount to what was paid toward the item; returns the new total.
    static float Paid(const std::string& dataId, float amount);
    /// The first catalogue item with that id, or null.
    [[nodiscard]] static const ContentData* GetContentData(const std::string& dataId);
    /// The object template of the first catalogue item with that id; empty when there is none.
    [[nodiscard]] static Platform::TemplateRef GetContentTemplate(const std::string& dataId);
    /// Template of the skin equipped for the player's category; empty while none is equipped. A stored
    /// id that names no item falls back to the category's first item owned from the start.
    [[nodiscard]] static std::string EquippedSkinTemplate();
};
