#pragma once

#include <optional>
#include <string>

namespace Platform {

/// What the game hands the publisher SDK when it starts it.
struct PublisherSdkConfig {
    std::string AppKey; ///< The application's identifier with the publisher.
};

/// The game configuration the publisher delivers: four JSON texts, each possibly empty.
struct PublisherTexts {
    std::string RemoteConfigData;
    std::string RemoteShopData;
    std::string OrderOfLevels;
    std::string RemoteSpecialLevels;

    bool operator==(const PublisherTexts&) const = default;
};

/// Where an item the player gained or lost came from.
enum class ItemSource { Free = 1, Ads = 2, SoftCurrency = 3, HardCurrency = 4, IAP = 5 };

/// The source's name as analytics spell it.
constexpr const char* ItemSourceName(ItemSource source) {
    switch (source) {
    case ItemSource::Free:
        return "Free";
    case ItemSource::Ads:
        return "Ads";
    case ItemSource::SoftCurrency:
        return "SoftCurrency";
    case ItemSource::HardCurrency:
        return "HardCurrency";
    case ItemSource::IAP:
        return "IAP";
    }
    return "Unknown";
}

/// The publisher's SDK: start-up, remote configuration, analytics, rate-us and localized strings.
/// Phones have the real one; desktop and headless builds a local one.
class IPublisherSdk {
public:
    virtual ~IPublisherSdk() = default;

    /// The SDK in use, or null before the launcher set one.
    static IPublisherSdk* Current() { return _current; }
    static void SetCurrent(IPublisherSdk* sdk) { _current = sdk; }

    /// Starts initialising; IsInitialized turns true once the SDK is ready.
    virtual void Initialize(const PublisherSdkConfig& config) = 0;
    [[nodiscard]] virtual bool IsInitialized() const = 0;
    /// The four remote texts; empty texts before the SDK is initialised.
    [[nodiscard]] virtual PublisherTexts GetGameConfig() = 0;
    /// The raw remote configuration, for the log.
    [[nodiscard]] virtual std::string GetRawRemoteConfig() = 0;

    virtual void LevelStarted(int level) = 0;
    virtual void LevelFailed(int level, int score) = 0;
    virtual void LevelCompleted(int level, int score) = 0;
    virtual void CustomEvent(const std::string& name) = 0;
    /// Coins earned: amount, the balance after, and where.
    virtual void SoftCurrencyIncome(int amount, int total, const std::string& place) = 0;
    /// Coins spent: amount, the balance, and on what item.
    virtual void SoftCurrencyOutcome(int amount, int total, const std::string& item) = 0;
    /// An item gained, with the number of items owned and where it came from.
    virtual void ItemGained(const std::string& item, int ownedCount, ItemSource source) = 0;
    virtual void ItemLost(const std::string& item, int ownedCount, ItemSource source) = 0;

    /// Shows the rate-the-app popup; whether it was shown.
    virtual bool ShowRateUs() = 0;
    /// The publisher's text for an id, if it has one.
    [[nodiscard]] virtual std::optional<std::string> GetLocalizedString(const std::string& id) = 0;

private:
    static inline IPublisherSdk* _current = nullptr;
};

} // namespace Platform
