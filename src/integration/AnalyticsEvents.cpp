/*
 * Forwards level progress, item changes and coin flows to the publisher SDK when one is installed,
 * and logs them whether or not it is. Level reports take their number from the game service; item
 * and coin reports get all their values from the caller. A purchase makes two reports, coins spent
 * and then item gained, while the reward-shown reports go to the log alone. Nothing is stored
 * between calls, and the SDK is looked up again for each report.
 */
#include "integration/AnalyticsEvents.h"

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"

#include <cmath>

using Platform::IPublisherSdk;
using Platform::ItemSource;

namespace {

/// The publisher SDK, or null before one is installed (reports are then only logged).
IPublisherSdk* Publisher() {
    return IPublisherSdk::Current();
}

// The enum value is the index into the name table, so both must keep the same order. A value past
// the end of the table reads as "None".
std::string_view CostTypeName(ContentDataCostType costType) {
    const auto index = static_cast<std::size_t>(costType);
    return index < CONTENT_DATA_COST_TYPE_NAMES.size() ? CONTENT_DATA_COST_TYPE_NAMES[index] : "None";
}

} // namespace

void AnalyticsEvents::ProgressionEvent(ProgressionStatus status) {
    IGameService* game = Services::Game();
    if (game == nullptr) {
        Debug::LogWarning("Analytics: no game service, so no level to report");
        return;
    }
    // Read at the moment of the call, so the event must be raised before the game service moves on
    // to another level.
    const int level = game->Level();
    if (IPublisherSdk* sdk = Publisher()) {
        switch (status) {
        case ProgressionStatus::Start:
            sdk->LevelStarted(level);
            break;
        case ProgressionStatus::Fail:
            sdk->LevelFailed(level, 0);
            break;
        case ProgressionStatus::Complete:
            sdk->LevelCompleted(level, 0);
            break;
        }
    }
    Debug::LogFormat("Analytics:ProgressionEvent: {0},{1}", StatusName(status), level);
}

void AnalyticsEvents::TrackItemBought(const AnalyticsItem& item, int totalMoney) {
    Debug::LogFormat("Analytics:ItemBought: {0},{1},{2},{3}", item.Name, item.Cost,
                     CostTypeName(item.CostType), totalMoney);
    if (IPublisherSdk* sdk = Publisher()) {
        // The SDK gets whole coins, so a fractional price is rounded down: 99.9 is reported as 99,
        // while the log line above keeps the full value.
        sdk->SoftCurrencyOutcome(static_cast<int>(std::floor(item.Cost)), totalMoney, item.Name);
    }
    // A bought item is not a gift, so its source follows from the cost type.
    TrackItemUnlocked(item, false);
}

void AnalyticsEvents::TrackItemUnlocked(const AnalyticsItem& item, bool isGift) {
    // A gift bypasses SourceOf: an item priced in coins but given away is reported as Free, not as
    // SoftCurrency.
    const ItemSource source = isGift ? ItemSource::Free : SourceOf(item.CostType);
    if (IPublisherSdk* sdk = Publisher()) {
        sdk->ItemGained(item.Name, item.OwnedCount, source);
    }
    Debug::LogFormat("Analytics:ItemUnlocked: {0},{1},{2}", item.Name, item.OwnedCount, SourceName(source));
}

void AnalyticsEvents::TrackItemRewardLoss(const AnalyticsItem& item) {
    // There is no gift flag here, so the source follows from the cost type even if the item was
    // first received as a gift.
    const ItemSource source = SourceOf(item.CostType);
    if (IPublisherSdk* sdk = Publisher()) {
        sdk->ItemLost(item.Name, item.OwnedCount, source);
    }
    Debug::LogFormat("Analytics:ItemLoss: {0},{1},{2}", item.Name, item.OwnedCount, SourceName(source));
}

void AnalyticsEvents::CustomEvent(const std::string& place) {
    if (IPublisherSdk* sdk = Publisher()) {
        sdk->CustomEvent(place);
    }
    Debug::LogFormat("Analytics:CustomEvent: {0}", place);
}

void AnalyticsEvents::CoinsRecieved(const std::string& place, int amount, int currentTotal) {
    if (IPublisherSdk* sdk = Publisher()) {
        sdk->SoftCurrencyIncome(amount, currentTotal, place);
    }
    Debug::LogFormat("Analytics:CoinsReceived: {0},{1},{2}", place, amount, currentTotal);
}

void AnalyticsEvents::KeyReceived(const std::string& place, int amount, int currentTotal) {
    // The SDK learns only the place, as a custom event; the amount and total stay in the log.
    // CustomEvent logs as well, so one call writes two log lines.
    CustomEvent(place);
    Debug::LogFormat("Analytics:KeysReceived: {0},{1},{2}", place, amount, currentTotal);
}

void AnalyticsEvents::TrackCoinsRewardShown() {
    Debug::Log("Analytics:CoinsRewardShown");
}

void AnalyticsEvents::TrackItemRewardShown() {
    Debug::Log("Analytics:ItemRewardShown");
}

void AnalyticsEvents::TrackKeysRewardShown() {
    Debug::Log("Analytics:KeysRewardShown");
}

void AnalyticsEvents::TrackFortuneSpinRewardShown() {
    Debug::Log("Analytics:FortuneSpinRewardShown");
}

ItemSource AnalyticsEvents::SourceOf(ContentDataCostType costType) {
    switch (costType) {
    // The first letter of this enumerator is Cyrillic, so the name typed with a Latin C does not
    // match it.
    case ContentDataCostType::Сurrency:
        return ItemSource::SoftCurrency;
    case ContentDataCostType::Ads:
        return ItemSource::Ads;
    // None lands here, as does any other type that has no case above.
    default:
        return ItemSource::Free;
    }
}

std::string_view AnalyticsEvents::StatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Fail:
        return "Fail";
    case ProgressionStatus::Complete:
        return "Complete";
    }
    // Reached only by a value outside the enum.
    return "Start";
}

std::string_view AnalyticsEvents::SourceName(ItemSource source) {
    return Platform::ItemSourceName(source);
}

REFLECT_COMPONENT(AnalyticsEvents) {
    type.Base<GameEventsListener>();
}
