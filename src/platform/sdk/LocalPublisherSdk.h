#pragma once

#include "platform/sdk/IPublisherSdk.h"
#include "platform/sdk/RepeatedFailure.h"

#include <array>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// How the local publisher SDK behaves.
struct LocalPublisherSettings {
    double InitDelaySeconds = 1.0;                 ///< Real seconds from Initialize until ready.
    std::filesystem::path RemoteConfigDir;         ///< Folder of the remote texts; empty: data's "remote/".
    std::string AnalyticsFile = "analytics.jsonl"; ///< JSON-lines log in the persistent-data folder.
    std::string StringsResource = "sdk/LocalizedStrings"; ///< Data resource of {"id": "text"} pairs.
    bool RateUsShown = true;                              ///< What ShowRateUs answers.
};

/// The publisher SDK of desktop and headless builds: remote texts from files, analytics as JSON
/// lines, localized strings from the data folder. Uses the current engine's clock and folders.
class LocalPublisherSdk final : public IPublisherSdk {
public:
    /// File names of the four remote texts; nothing else is ever read from the remote folder.
    static constexpr std::array<std::string_view, 4> REMOTE_FILES = {
        "RemoteConfigData.json", "RemoteShopData.json", "OrderOfLevels.json", "RemoteSpecialLevels.json"};
    /// Larger remote texts are refused.
    static constexpr std::uintmax_t MAX_REMOTE_BYTES = 1 << 20;

    explicit LocalPublisherSdk(LocalPublisherSettings settings = {}) : _settings(std::move(settings)) {}

    void Initialize(const PublisherSdkConfig& config) override;
    [[nodiscard]] bool IsInitialized() const override;
    [[nodiscard]] PublisherTexts GetGameConfig() override;
    [[nodiscard]] std::string GetRawRemoteConfig() override;

    void LevelStarted(int level) override;
    void LevelFailed(int level, int score) override;
    void LevelCompleted(int level, int score) override;
    void CustomEvent(const std::string& name) override;
    void SoftCurrencyIncome(int amount, int total, const std::string& place) override;
    void SoftCurrencyOutcome(int amount, int total, const std::string& item) override;
    void ItemGained(const std::string& item, int ownedCount, ItemSource source) override;
    void ItemLost(const std::string& item, int ownedCount, ItemSource source) override;

    bool ShowRateUs() override;
    [[nodiscard]] std::optional<std::string> GetLocalizedString(const std::string& id) override;

    [[nodiscard]] const LocalPublisherSettings& Settings() const { return _settings; }

private:
    /// One remote text, or empty (logged) when it is missing, not a plain file or too large.
    [[nodiscard]] std::string ReadRemote(std::string_view file) const;
    /// Appends one analytics line: {"time": real seconds, "event": name, ...fields}.
    void Record(const std::string& event, nlohmann::ordered_json fields);
    void LoadStrings();

    LocalPublisherSettings _settings;
    std::optional<double> _initStartedAt;
    std::optional<PublisherTexts> _texts; ///< Read at the first ask after initialisation.
    std::optional<std::map<std::string, std::string, std::less<>>> _strings;
    RepeatedFailure _analyticsFailure;
};

} // namespace Platform
