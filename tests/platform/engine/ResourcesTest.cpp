/*
 * Checks how long a parsed JSON document is reused. Documents from the shipped data folder are
 * shared between Resources objects, while those of another folder belong to the object that loaded
 * them, and a document that fails to parse reports its error on every load.
 */
#include "platform/engine/Resources.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using Platform::Resources;

TEST(Resources, ShippedDocumentsAreParsedOncePerProcess) {
    Resources first(SKEWER_DATA_DIR);
    Resources second(SKEWER_DATA_DIR);
    auto a = first.LoadJson("scenes/index.json");
    auto b = second.LoadJson("scenes/index.json");
    ASSERT_TRUE(a) << a.Error();
    ASSERT_TRUE(b) << b.Error();
    // Compares addresses, because two separate parses would also have equal contents.
    EXPECT_EQ(a.Value().get(), b.Value().get()) << "the second data folder reads the first one's document";
}

TEST(Resources, OtherFoldersKeepTheirOwnDocuments) {
    Testing::TempFolder data;
    data.Write("config/Game.json", R"({ "speed": 1 })");
    Resources first(data.Path());
    ASSERT_TRUE(first.LoadJson("config/Game"));
    // Changes the file behind a loaded document: `first` must still answer 1, and only a new
    // object sees 2.
    data.Write("config/Game.json", R"({ "speed": 2 })");
    EXPECT_EQ(first.LoadJson("config/Game").Value()->value("speed", 0), 1) << "cached for this folder";
    Resources second(data.Path());
    EXPECT_EQ(second.LoadJson("config/Game").Value()->value("speed", 0), 2);
}

TEST(Resources, EveryLoadOfABrokenFileSaysWhereItIsBroken) {
    Testing::TempFolder data;
    data.Write("config/Broken.json", R"({ "speed": })");
    Resources resources(data.Path());
    // The second pass shows that a failed load is not remembered as an empty document or a shorter
    // message.
    for (int load = 0; load < 2; ++load) {
        auto broken = resources.LoadJson("config/Broken");
        ASSERT_FALSE(broken);
        EXPECT_NE(broken.Error().find("config/Broken: "), std::string::npos) << broken.Error();
        EXPECT_NE(broken.Error().find("syntax error"), std::string::npos) << broken.Error();
    }
}
