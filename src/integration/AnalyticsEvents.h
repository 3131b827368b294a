#pragma once

#include "frame/GameEventsListener.h"
#include "persistence/ContentDataCostType.h"
#include "platform/sdk/IPublisherSdk.h"

#include <string>
#include <string_view>

/// What analytics reports of a content item at the moment of the call.
struct AnalyticsItem {
    std::string Name; ///< The catalogue item's name, as the publisher knows it.
    float Cost = 0.0f;
    ContentDataCostType CostType = ContentDataCostType::None;
    int OwnedCount = 0; ///< Catalogue items unlocked at the moment of the call.
};

/// Reports level progression and item and coin flows to the publisher SDK, each report also written
/// to the game's log. As a listener it reports every level start, defeat and victory.
class AnalyticsEvents final : public GameEventsListener {
public:
    enum class ProgressionStatus { Start = 0, Fail = 1, Complete = 2 };

    void GameStartEvent() override { ProgressionEvent(ProgressionStatus::Start); }
    void GameVictoryEvent(bool /*isStage*/) override { ProgressionEvent(ProgressionStatus::Complete); }
    void GameDefeatEvent() override { ProgressionEvent(ProgressionStatus::Fail); }

    /// The level being played (the game service's) started, failed or was completed.
    static void ProgressionEvent(ProgressionStatus status);
    /// An item bought; totalMoney is the coin balance before the price was taken off. Reports the
    /// unlock as well.
    static void TrackItemBought(const AnalyticsItem& item, int totalMoney);
    /// An item gained; a gift counts as free whatever the item's cost type.
    static void TrackItemUnlocked(const AnalyticsItem& item, bool isGift);
    /// An item taken back.
    static void TrackItemRewardLoss(const AnalyticsItem& item);
    static void CustomEvent(const std::string& place);
    static void CoinsRecieved(const std::string& place, int amount, int currentTotal);
    static void KeyReceived(const std::string& place, int amount, int currentTotal);
    static void TrackCoinsRewardShown();
    static void TrackItemRewardShown();
    static void TrackKeysRewardShown();
    static void TrackFortuneSpinRewardShown();

    /// Where an item of this cost type comes from when it is not a gift.
    [[nodiscard]] static Platform::ItemSource SourceOf(ContentDataCostType costType);
    [[nodiscard]] static std::string_view StatusName(ProgressionStatus status);
    [[nodiscard]] static std::string_view SourceName(Platform::ItemSource source);
};
