#pragma once

#include "frame/LocationType.h"
#include "frame/SerializableDictionary.h"
#include "persistence/ShopContentDataState.h"
#include "platform/engine/Result.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// Everything the player has: progress, balances, switches and shop states. One record, saved whole.
struct StorageData {
    int Level = 1;        ///< The level played next, 1-based.
    int Coins = 0;        ///< Coin balance.
    int EpisodeCoins = 0; ///< Coins of the current level not banked into Coins yet.
    int Keys = 0;         ///< Keys for the chest game.
    bool MusicOn = true;
    bool SoundOn = true;
    bool HapticOn = true;
    bool HandOn = false; ///< The finger cursor is shown during play.
    bool ShowFaces = true;
    LocationType Location = LocationType::None;
    bool GreenScreenOn = false;
    bool HideGameUI = false;
    bool ShopHasOpened = false;
    bool ShopButtonTutorialCompleted = false;
    bool RateUsIsShown = false;
    bool FirstFortunaSpin = true;
    bool FirstChestRoomOpen = true;
    std::vector<bool> LevelCompletes;     ///< Carried over from a legacy save.
    std::vector<int> KeyCollectedAtLevel; ///< Level numbers whose key was collected.
    std::vector<int> OfferShownAtLevel;   ///< Level numbers after which the shop offer was shown.
    std::vector<int> FortuneShownAtLevel; ///< Level numbers after which the fortune wheel was shown.
    SerializableDictionary<std::string, std::string> Inventory; ///< Content type id -> item id in use.
    std::vector<std::string> PromotionsShown;
    SerializableDictionary<std::string, ShopContentDataState> Shop; ///< Item id -> its state.
    bool ShopTutorialComplete = false;
    int LastContentNotificationCheckLevel = 0;
    std::vector<std::string> ContentNotificationsList; ///< Items that still carry a "new" mark.

    /// Reads the stored form; fails only when it is not a JSON object. Missing members keep their
    /// new-record values and unknown ones are ignored; a member that cannot be read also keeps its
    /// new-record value, and it and every value put back in range add a line to repairs.
    static Platform::Result<StorageData> FromJson(const nlohmann::json& json,
                                                  std::vector<std::string>& repairs);
    /// Parses a whole file's text, as FromJson.
    static Platform::Result<StorageData> Parse(const std::string& text, std::vector<std::string>& repairs);

    bool operator==(const StorageData&) const = default;
};
