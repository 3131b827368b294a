/*
 * Feeds RemoteInstaller texts that are empty, broken, partly usable or whole, and checks the
 * resulting config, level order and log. Shipped() supplies the fallback state, and every test is
 * measured against it or against the default order for eight level scenes. Install takes the four
 * texts together and changes the asset in place, while LevelsOrFallback and ConfigOrFallback take
 * one text each and return the result. The log tells the two kinds of trouble apart: a text that
 * cannot be read counts as an exception, a single value or level that is refused counts as a
 * warning.
 */
#include "persistence/RemoteInstaller.h"
#include "LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Norvo::Remote;

namespace {

// Eight scenes make 0 to 7 the playable indexes, which is why 8, 9 and -1 are dropped from the
// orders below.
const RemoteInstallRules RULES{.LevelSceneCount = 8};

// Builds a new asset on each call, so a test can let Install change one copy and compare it with
// another. GiftCoins is 123 where the record's own default is 500, so a kept shipped value cannot
// be mistaken for a default.
RemoteConfig Shipped() {
    RemoteConfig asset;
    asset.Data.GiftCoins = 123;
    asset.Data.ChestCoins = {1, 2};
    asset.Data.StartLocation = LocationType::Bedroom;
    asset.ShopData.Content.emplace_back("item", "Common", ContentDataCostType::Ads, 0.0f, 1);
    asset.SpecialLevelsData.OfferLevels = {5};
    return asset;
}

} // namespace

TEST(RemoteInstaller, EmptyTextsKeepTheShippedValuesAndTheDefaultOrder) {
    LogCapture log;
    RemoteConfig asset = Shipped();
    const auto levels = RemoteInstaller::Install({}, asset, RULES);
    // Comparing the JSON covers the whole asset, not just the members set in Shipped().
    EXPECT_EQ(asset.ToJson(), Shipped().ToJson());
    EXPECT_EQ(levels->OrderOfLevels, (std::vector<std::vector<int>>{{0, 1, 2, 3, 4, 5, 6, 7}}));
    EXPECT_TRUE(levels->OrderOfEvents.empty());
    // An empty text means nothing was fetched and is not an error, unlike a text that fails to
    // parse.
    EXPECT_EQ(log.Count("Exception: "), 0);
    EXPECT_EQ(log.Count("Log: Loaded remote data: "), 1);
}

TEST(RemoteInstaller, EachBrokenTextFallsBackOnItsOwn) {
    LogCapture log;
    RemoteConfig asset = Shipped();
    const PublisherGameConfig config{.RemoteConfigData = R"({"HoldControl": true})",
                                     .RemoteShopData = R"({"Content": 5})",
                                     .OrderOfLevels = "[[1, 2",
                                     .RemoteSpecialLevels = R"({"FortuneLevels": [9]})"};
    const auto levels = RemoteInstaller::Install(config, asset, RULES);

    EXPECT_EQ(levels->OrderOfLevels, LevelsData::Default(8).OrderOfLevels);
    EXPECT_TRUE(asset.Data.HoldControl);
    EXPECT_EQ(asset.Data.GiftCoins, 500); // a fetched text starts from the record's defaults
    EXPECT_EQ(asset.ShopData, Shipped().ShopData);
    EXPECT_EQ(asset.SpecialLevelsData.FortuneLevels, (std::vector<int>{9}));
    // The shipped {5} is gone: a text that reads well replaces the whole record and is not merged
    // into it.
    EXPECT_TRUE(asset.SpecialLevelsData.OfferLevels.empty());
    // One for the shop text, whose Content is not a list, and one for the order text, which is cut
    // off.
    EXPECT_EQ(log.Count("Exception: "), 2);
}

TEST(RemoteInstaller, AUsableOrderIsInstalled) {
    const auto levels = RemoteInstaller::LevelsOrFallback(R"({"OrderOfLevels": [[4, 5, 6], [1, 2]]})", RULES);
    // LevelIndexes joins the groups in the order they are played, without sorting.
    EXPECT_EQ(levels.LevelIndexes(), (std::vector<int>{4, 5, 6, 1, 2}));
}

TEST(RemoteInstaller, OnlyScenesTheBuildLacksAreLeftOutOfAnOrder) {
    using Order = std::vector<std::vector<int>>;
    struct Case {
        const char* text;
        Order order;
        int leftOut;
    };
    const Order fallback = LevelsData::Default(8).OrderOfLevels;
    // The shipped LoopLevelsAfter is 4: an order that short is still played as it is.
    for (const auto& [text, order, leftOut] :
         {Case{R"({"OrderOfLevels": [[3, 2, 1, 0]]})", {{3, 2, 1, 0}}, 0},
          Case{R"({"OrderOfLevels": [[1, 2], [3]]})", {{1, 2}, {3}}, 0},
          Case{R"({"OrderOfLevels": [[1, 2, 3, 8]]})", {{1, 2, 3}}, 1},
          Case{R"({"OrderOfLevels": [[1, 2, -1, 3], [7]]})", {{1, 2, 3}, {7}}, 1}}) {
        LogCapture log;
        EXPECT_EQ(RemoteInstaller::LevelsOrFallback(text, RULES).OrderOfLevels, order) << text;
        // In the third case 8 is one past the last scene; in the fourth -1 goes and 7, the last
        // scene, stays in its own group.
        EXPECT_EQ(log.Count("Warning: Remote OrderOfLevels: level scene"), leftOut) << text;
        EXPECT_EQ(log.Count("Warning: Remote OrderOfLevels rejected"), 0) << text;
    }
}

TEST(RemoteInstaller, AnOrderWithNoPlayableLevelGivesTheDefaultOrderAndKeepsTheEvents) {
    // The third order has entries, but dropping 9 and -1 leaves nothing to play, so it ends like
    // the two empty ones.
    for (const char* order : {"[]", "[[], []]", "[[9], [-1]]"}) {
        LogCapture log;
        const LevelsData levels = RemoteInstaller::LevelsOrFallback(
            fmt::format(R"({{"OrderOfLevels": {0}, "OrderOfEvents": [{{"Level": 2, "Type": "Boss"}}]}})",
                        order),
            RULES);
        EXPECT_EQ(levels.OrderOfLevels, LevelsData::Default(8).OrderOfLevels) << order;
        ASSERT_EQ(levels.OrderOfEvents.size(), 1u) << order;
        EXPECT_EQ(levels.OrderOfEvents[0].Type, LevelEventType::Boss);
        EXPECT_EQ(log.Count("Warning: Remote OrderOfLevels rejected"), 1) << order;
    }
}

TEST(RemoteInstaller, ValuesThatWouldCrashLaterCodeAreReplacedByTheShippedOnes) {
    const RemoteConfigData shipped = Shipped().Data;
    // Puts one bad member after a good one: for ChestCoins and [] the text is {"GiftCoins": 7,
    // "ChestCoins": []}.
    const auto install = [&](const std::string& member, const char* value) {
        LogCapture log;
        const auto data = RemoteInstaller::ConfigOrFallback(
            R"({"GiftCoins": 7, ")" + member + "\": " + value + "}", shipped);
        EXPECT_EQ(data.GiftCoins, 7) << member; // the rest of the text is kept
        EXPECT_EQ(log.Count("Warning: Remote " + member + " rejected"), 1) << member << " " << value;
        return data;
    };
    // A location number outside the accepted range gets through the reader and is refused here for
    // that member alone, whereas an unknown location name makes the whole text fail to read.
    EXPECT_EQ(install("StartLocation", "0").StartLocation, LocationType::Bedroom);
    EXPECT_EQ(install("StartLocation", "5").StartLocation, LocationType::Bedroom);
    EXPECT_EQ(install("ChestCoins", "[]").ChestCoins, shipped.ChestCoins);
    EXPECT_EQ(install("FortunaCoins", "[]").FortunaCoins, shipped.FortunaCoins);
    EXPECT_EQ(install("FortunaGifts", "0").FortunaGifts, shipped.FortunaGifts);
    EXPECT_EQ(install("FortunaGifts", "-2").FortunaGifts, shipped.FortunaGifts);
}
