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

/// Level scenes of the shipped scene list: every scene from build index 14 on.
int LevelSceneCount() {
    const auto scenes = nlohmann::json::parse(Load("scenes/index.json"))["scenes"];
    return static_cast<int>(scenes.size()) - 14;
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
    const int sceneCount = LevelSceneCount();
    const auto levels = RemoteInstaller::Install(config, asset.Value(), {.LevelSceneCount = sceneCount});

    EXPECT_EQ(log.Count("Exception: "), 0);
    EXPECT_EQ(log.Count("Warning: "), 0);
    EXPECT_EQ(levels->LevelIndexes().size(), static_cast<std::size_t>(sceneCount));
    EXPECT_EQ(levels->OrderOfLevels.size(),
              nlohmann::json::parse(Load("remote/OrderOfLevels.json"))["OrderOfLevels"].size());
    EXPECT_FALSE(asset->SpecialLevelsData.OfferLevels.empty());
}
