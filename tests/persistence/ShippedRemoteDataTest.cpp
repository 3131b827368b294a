#include "LogCapture.h"
#include "persistence/RemoteInstaller.h"
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>

using namespace Norvo::Remote;

namespace {

std::string Load(const std::string& name) {
    Platform::Resources resources(SKEWER_DATA_DIR);
    auto text = resources.LoadText(name);
    EXPECT_TRUE(text.Ok()) << name << ": " << text.Error();
    return text.Ok() ? text.Value() : std::string();
}

} // namespace

// The shipped order is made for the level scenes there are now, with the first four levels
// (the first episode) never repeated.
TEST(ShippedRemoteData, TheAssetAndTheFourTextsInstallWithoutAFallback) {
    auto asset = RemoteConfig::FromText(Load("config/RemoteConfig.json"), "config/RemoteConfig.json");
    ASSERT_TRUE(asset.Ok()) << asset.Error();
    const PublisherGameConfig config{.RemoteConfigData = Load("remote/RemoteConfigData.json"),
                                     .RemoteShopData = Load("remote/RemoteShopData.json"),
                                     .OrderOfLevels = Load("remote/OrderOfLevels.json"),
                                     .RemoteSpecialLevels = Load("remote/RemoteSpecialLevels.json")};
    LogCapture log;
    const auto levels = RemoteInstaller::Install(config, asset.Value(), {.LevelSceneCount = 26});

    EXPECT_EQ(log.Count("Exception: "), 0);
    EXPECT_EQ(log.Count("Warning: "), 0);
    EXPECT_EQ(levels->LevelIndexes().size(), 26u);
    EXPECT_EQ(levels->OrderOfLevels.size(), 7u);
    EXPECT_FALSE(asset->SpecialLevelsData.OfferLevels.empty());
}
