/*
 * Reads each fetched text through RemoteReader and puts the outcome in use, with a fallback for
 * each text so that a broken one costs only its own part. The level order and the config values
 * then get a further check of their content, while shop data and special levels are taken as read.
 * The asset supplies its own fallbacks, so Install has to run while it still holds the shipped
 * values.
 */
#include "persistence/RemoteInstaller.h"

#include "frame/Debug.h"
#include "persistence/RemoteReader.h"

#include <fmt/format.h>

namespace Norvo::Remote {
namespace {

// An empty text means "nothing fetched"; an unreadable one is logged. Both give the fallback.
template <typename T>
T TryLoad(const std::string& text, const char* name, Platform::Result<T> (*read)(const std::string&),
          T fallback) {
    if (text.empty()) {
        return fallback;
    }
    auto result = read(text);
    if (!result) {
        Debug::LogException(fmt::format("{0}: {1}", name, result.Error()));
        return fallback;
    }
    return std::move(result).Value();
}

// Drops the scene numbers that are not in the build, which could not be loaded. An order that is
// short for LoopLevelsAfter stays: the levels service repeats what there is.
void DropUnknownScenes(LevelsData& data, const RemoteInstallRules& rules) {
    // With a count of zero or less every number would be dropped, so the filter is skipped and the
    // order stays as fetched.
    if (rules.LevelSceneCount <= 0) {
        return;
    }
    for (auto& episode : data.OrderOfLevels) {
        // With 10 scenes the numbers 0 to 9 stay, while -1 and 10 go. An episode that loses all
        // its numbers remains in the list as an empty one.
        std::erase_if(episode, [&](int scene) {
            const bool unknown = scene < 0 || scene >= rules.LevelSceneCount;
            if (unknown) {
                Debug::LogWarning(
                    fmt::format("Remote OrderOfLevels: level scene {0} is not one of the {1} in "
                                "the build and is left out",
                                scene, rules.LevelSceneCount));
            }
            return unknown;
        });
    }
}

// Only writes the log line; the caller puts the shipped value back itself.
void Reject(const char* field, const std::string& why) {
    Debug::LogWarning(fmt::format("Remote {0} rejected ({1}); the shipped value is used", field, why));
}

} // namespace

LevelsData RemoteInstaller::LevelsOrFallback(const std::string& text, const RemoteInstallRules& rules) {
    // TryLoad takes its fallback by value, so this one is still whole when its order is moved out
    // below.
    LevelsData fallback = LevelsData::Default(rules.LevelSceneCount);
    LevelsData data = TryLoad<LevelsData>(text, "OrderOfLevels", &RemoteReader::ReadLevelsData, fallback);
    DropUnknownScenes(data, rules);
    // Checked after the filter, because dropping unknown scenes can empty an order that was not
    // empty when read.
    if (data.GetLevelIndexes().empty()) {
        // No level to play: the default order stands in, the fetched events stay.
        Debug::LogWarning(
            "Remote OrderOfLevels rejected (the level order is empty); the default order is used");
        data.OrderOfLevels = std::move(fallback.OrderOfLevels);
    }
    return data;
}

RemoteConfigData RemoteInstaller::ConfigOrFallback(const std::string& text, const RemoteConfigData& shipped) {
    RemoteConfigData data =
        TryLoad<RemoteConfigData>(text, "RemoteConfigData", &RemoteReader::ReadConfigData, shipped);
    // The reader accepts any number for this field, so the range is checked here on the plain
    // integer; 0 and 5 are both rejected.
    const int location = static_cast<int>(data.StartLocation);
    if (location < static_cast<int>(LocationType::Kitchen) ||
        location > static_cast<int>(LocationType::Kidsroom)) {
        Reject("StartLocation", fmt::format("{0} is not a location from 1 to 4", location));
        data.StartLocation = shipped.StartLocation;
    }
    // Each field is checked by itself, so an empty list here leaves the other fetched values in
    // place.
    if (data.ChestCoins.empty()) {
        Reject("ChestCoins", "no prizes");
        data.ChestCoins = shipped.ChestCoins;
    }
    if (data.FortunaCoins.empty()) {
        Reject("FortunaCoins", "no coin amounts");
        data.FortunaCoins = shipped.FortunaCoins;
    }
    if (data.FortunaGifts < 1) {
        Reject("FortunaGifts", fmt::format("{0} gift slots", data.FortunaGifts));
        data.FortunaGifts = shipped.FortunaGifts;
    }
    return data;
}

std::shared_ptr<LevelsData> RemoteInstaller::Install(const PublisherGameConfig& config, RemoteConfig& asset,
                                                     const RemoteInstallRules& rules) {
    auto levels = std::make_shared<LevelsData>(LevelsOrFallback(config.OrderOfLevels, rules));
    // The asset's present values go in as the fallback and are overwritten only once the checked
    // copy has been returned.
    asset.Data = ConfigOrFallback(config.RemoteConfigData, asset.Data);
    asset.ShopData = TryLoad<RemoteShopData>(config.RemoteShopData, "RemoteShopData",
                                             &RemoteReader::ReadShopData, asset.ShopData);
    asset.SpecialLevelsData =
        TryLoad<RemoteSpecialLevelsData>(config.RemoteSpecialLevels, "RemoteSpecialLevels",
                                         &RemoteReader::ReadSpecialLevels, asset.SpecialLevelsData);
    // Logged after the checks, so the lines show the values in use, not the fetched ones.
    Debug::Log("Loaded remote data: " + asset.ToJson().dump());
    Debug::Log("Loaded levels data: " + levels->ToJson().dump());
    return levels;
}

} // namespace Norvo::Remote
