/*
 * Checks the shop's item catalogue at three levels: the identifiers and the reading and writing of
 * single assets, the lookups over a small list made by the test, and the data folder that ships
 * with the game. The lookups go through ContentSingleton, which holds state shared by the whole
 * process. The tests on shipped data therefore reset it and the configs before the engine loads
 * and again afterwards.
 */
#include "ShopFixture.h"

#include "economy/ContentId.h"
#include "economy/ShopUtils.h"

#include <set>

using namespace Testing;
using Cost = ContentDataCostType;

namespace {

class ContentCatalogueTest : public ShopTest {};

TEST(ContentId, NewIdentifiersAreDistinctVersion4UuidTexts) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = ContentId::New();
        ASSERT_TRUE(ContentId::IsWellFormed(id)) << id;
        // Position 14 holds the version digit of a UUID. Position 19 holds the variant, whose top
        // two bits are 10, which leaves 8, 9, a or b.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    // Besides the empty text, these fail because the first dash comes one place early, because a
    // hex digit is upper case, and because an underscore stands where a dash belongs.
    for (const char* bad : {"", "0000000-0000-4000-8000-000000000000a",
                            "00000000-0000-4000-8000-00000000000A", "00000000_0000-4000-8000-000000000000"}) {
        EXPECT_FALSE(ContentId::IsWellFormed(bad)) << bad;
    }
}

TEST(ContentAssets, WritingGivesNewIdsToEmptyOnesAndToAdjacentDuplicatesOnly) {
    ContentDataAsset asset;
    for (const char* id : {"a", "a", "b", "a", ""}) {
        ContentData item;
        item.Id = id;
        asset.Data.push_back(item);
    }
    // Write changes the asset as well as returning the JSON. Each id is compared with the one just
    // before it: the second "a" is replaced, while the later "a" follows "b" and stays.
    const nlohmann::ordered_json written = asset.Write();
    std::vector<std::string> ids;
    for (const auto& item : written["Data"]) {
        ids.push_back(item["Id"]);
    }
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[0], "a");
    EXPECT_TRUE(ContentId::IsWellFormed(ids[1])) << "duplicated from the entry before it: " << ids[1];
    EXPECT_EQ(ids[2], "b");
    EXPECT_EQ(ids[3], "a") << "a duplicate further apart is left as it is";
    EXPECT_TRUE(ContentId::IsWellFormed(ids[4])) << "empty: " << ids[4];
    EXPECT_EQ(asset.Data[1].Id, ids[1]) << "the asset keeps what it wrote";
}

TEST_F(ContentCatalogueTest, LookupsReturnTheFirstMatchInAuthoringOrder) {
    // The first letter of this enum member is the Cyrillic U+0421, not a Latin C, though the two
    // look alike. Copy the name rather than typing it.
    ContentData twin = Item("Twin", Cost::Сurrency, 1);
    twin.Id = "id-Chilli";
    // The twin carries the same id as Chilli and comes after it, so finding Chilli shows that the
    // earlier entry wins.
    Use({Item("Chilli", Cost::Сurrency, 10), twin, Item("Cap", Cost::None, 0, 0, true, HATS)});
    ShopUtils::Unlock("id-Chilli");

    EXPECT_EQ(ContentSingleton::GetContentDataById("id-Chilli")->Name, "Chilli");
    EXPECT_EQ(ContentSingleton::GetContentDataById("nothing"), nullptr);
    EXPECT_EQ(ContentSingleton::GetFirstDataByType(HATS)->Name, "Cap");
    // Chilli has just been unlocked for the player, yet Classic is returned: this lookup goes by
    // the item's own authored state. Classic is not in the list above, so it comes from the
    // fixture.
    EXPECT_EQ(ContentSingleton::GetFirstUnlockedDataByType(SKINS)->Name, "Classic")
        << "what the player bought does not count";
    EXPECT_EQ(ContentSingleton::GetFirstUnlockedDataByType("no type"), nullptr);
    EXPECT_EQ(ContentSingleton::GetFirstContentType().Id, SKINS);
    EXPECT_EQ(ContentSingleton::GetContentTypeById(HATS)->Id, HATS);
    EXPECT_EQ(ContentSingleton::GetContentLevelByName("Rare")->Id, RARE);
    EXPECT_EQ(ContentSingleton::GetContentLevelIndexById(RARE), 1);
    EXPECT_EQ(ContentSingleton::GetContentLevelIndexById("no level"), -1);
}

TEST_F(ContentCatalogueTest, ItemsReadTheirCostTypeByItsExactNameOrNumber) {
    LogCapture errors;
    struct Case {
        nlohmann::json costType;
        Cost read;
    };
    for (const auto& [json, read] : {Case{"\u0421urrency", Cost::Сurrency}, Case{"Ads", Cost::Ads},
                                     Case{3, Cost::IAP}, Case{"Currency", Cost::None}}) {
        const nlohmann::json text = {{"Data", {{{"Name", "x"}, {"Id", "i"}, {"CostType", json}}}}};
        const ContentDataAsset asset = ConfigFormat<ContentDataAsset>::Read(text, "Content Data.json");
        ASSERT_EQ(asset.Data.size(), 1u);
        EXPECT_EQ(asset.Data[0].CostType, read) << json;
    }
    // The Latin spelling is not the member's name: it is reported, not taken as a coin price.
    ASSERT_EQ(errors.Errors.size(), 1u);
    EXPECT_NE(errors.Errors[0].find("CostType"), std::string::npos) << errors.Errors[0];
}

/// The shipped data folder, as the game loads it.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configs and the catalogue outlive a single test, so whatever an earlier one put
        // there is dropped before the engine loads the shipped data.
        Configs::ResetAll();
        ContentSingleton::Reset();
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    }
    void TearDown() override {
        ContentSingleton::Reset();
        Configs::ResetAll();
        engine.reset();
    }
    // Declared before the engine, so the folder is destroyed after it.
    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
};

TEST_F(ShippedCatalogueTest, KeepsTheInvariantsTheShopReliesOn) {
    const std::vector<ContentTypeId>& skinTypes = Configs::Shop.Get().PlayerSkinTypes;
    ASSERT_FALSE(skinTypes.empty());
    for (const ContentTypeId& type : skinTypes) {
        ASSERT_NE(ContentSingleton::GetContentTypeById(type.Id), nullptr) << type.Id;
        // Each skin type needs an item that is unlocked from the start, or a new player would have
        // nothing of that type.
        EXPECT_NE(ContentSingleton::GetFirstUnlockedDataByType(type.Id), nullptr) << type.Id;
    }
    std::set<std::string> ids;
    std::map<Cost, int> costTypes;
    int skins = 0;
    for (const ContentData& item : ContentSingleton::Data()) {
        EXPECT_TRUE(ContentId::IsWellFormed(item.Id)) << item.Name;
        // insert reports false in second when the id is already in the set, which names the later
        // of two items that share one.
        EXPECT_TRUE(ids.insert(item.Id).second) << item.Name << " shares its id";
        EXPECT_NE(ContentSingleton::GetContentLevelById(item.LevelType), nullptr) << item.Name;
        EXPECT_FALSE(item.Template.Empty()) << item.Name;
        // Counts only the first skin type, while the cost types below are counted over the whole
        // catalogue.
        skins += item.Type == skinTypes.front().Id ? 1 : 0;
        ++costTypes[item.CostType];
    }
    // These are lower limits, so items may be added freely. A cost type that no item uses is
    // created as 0 by the map's operator[] and fails its check rather than throwing. The number of
    // levels must match exactly.
    EXPECT_GE(skins, 16);
    EXPECT_GE(costTypes[Cost::Сurrency], 8);
    EXPECT_GE(costTypes[Cost::Ads], 3);
    EXPECT_GE(costTypes[Cost::IAP], 1);
    EXPECT_EQ(ContentSingleton::LevelsList().size(), 3u);
    for (const ContentType& type : ContentSingleton::Types()) {
        EXPECT_TRUE(ContentId::IsWellFormed(type.Id)) << type.Name;
    }
}

} // namespace
