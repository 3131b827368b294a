/*
 * Checks how RemoteReader turns JSON text into the four remote records, and when it refuses.
 * Members that are not given keep the record's defaults, and values are converted leniently where
 * nothing is lost, such as "7" to 7. A value that does not fit makes the whole read fail with an
 * error naming its JSON path. The exception is a shop item or level event whose enumeration value
 * is unknown: that entry is skipped with a warning and the rest is kept. Each read returns a
 * result whose Ok() has to hold before the value is used.
 */
#include "persistence/RemoteReader.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

using Norvo::Remote::RemoteReader;

TEST(RemoteReader, OneMemberGivenLeavesEveryOtherAtItsDefault) {
    const auto data = RemoteReader::ReadConfigData(R"({"HoldControl": true})");
    ASSERT_TRUE(data.Ok()) << data.Error();
    // The expected record starts as a default one, so the comparison also catches any other member
    // that changed.
    RemoteConfigData expected;
    expected.HoldControl = true;
    EXPECT_EQ(data.Value(), expected);
    EXPECT_EQ(data->ChestCoins, (std::vector<int>{10, 25, 50, 75}));
    EXPECT_EQ(data->ShowShopButtonAfterLevel, 15);
}

TEST(RemoteReader, NamesMatchWithoutCaseAndEnumerationsComeByNameOrNumber) {
    // Each member tests one leniency: 1 and "True" as booleans, "7" and 2.0 as integers, an
    // enumerator in lower case, an unknown name that is ignored, and a null that leaves the
    // default.
    const auto data = RemoteReader::ReadConfigData(
        R"({"locations3d": 1, "RATEUSAFTERLEVEL": "7", "fortunacoins": [1, 2.0], "StartLocation": "garage",
            "skipButtonShowDelay": 2.5, "cyclicpermutation": "True", "Unknown": [1], "GiftCoins": null})");
    ASSERT_TRUE(data.Ok()) << data.Error();
    EXPECT_TRUE(data->Locations3D);
    EXPECT_EQ(data->RateUsAfterLevel, 7);
    EXPECT_EQ(data->FortunaCoins, (std::vector<int>{1, 2}));
    EXPECT_EQ(data->StartLocation, LocationType::Garage);
    EXPECT_FLOAT_EQ(data->SkipButtonShowDelay, 2.5f);
    EXPECT_TRUE(data->CyclicPermutation);
    // The null neither fails the read nor gives 0; GiftCoins stays at its default of 500.
    EXPECT_EQ(data->GiftCoins, 500);

    const auto byNumber = RemoteReader::ReadConfigData(R"({"StartLocation": 4})");
    ASSERT_TRUE(byNumber.Ok());
    EXPECT_EQ(byNumber->StartLocation, LocationType::Kidsroom);
}

TEST(RemoteReader, TheLaterOfTwoSpellingsOfAMemberWins) {
    // Since names match without case, both spellings reach the same member, and the order in the
    // text decides: 1 is set first, then 2 replaces it.
    const auto data = RemoteReader::ReadConfigData(R"({"giftcoins": 1, "GiftCoins": 2})");
    ASSERT_TRUE(data.Ok());
    EXPECT_EQ(data->GiftCoins, 2);
}

TEST(RemoteReader, ShopItemsReadCostTypeByNameOrNumberAndKeepTheWholeCost) {
    // The enumerator's first letter is the Cyrillic capital U+0421, written here as an escape so
    // that it is not taken for a Latin C. The third item uses the small letter U+0441, so matching
    // without case has to work beyond ASCII.
    const auto shop = RemoteReader::ReadShopData(
        R"({"content": [{"Name": "a", "LevelType": "Common", "Rating": 3, "CostType": "\u0421urrency", "Cost": 99.9},
                        {"name": "b", "costtype": 2, "cost": 10},
                        {"Name": "c", "CostType": "\u0441URRENCY"}]})");
    ASSERT_TRUE(shop.Ok()) << shop.Error();
    ASSERT_EQ(shop->Content.size(), 3u);
    EXPECT_EQ(shop->Content[0], RemoteContentData("a", "Common", ContentDataCostType::Сurrency, 99.9f, 3));
    // The fraction is cut off, not rounded: 99.9 gives 99, not 100.
    EXPECT_EQ(shop->Content[0].Cost, 99);
    EXPECT_EQ(shop->Content[1].CostType, ContentDataCostType::Ads);
    EXPECT_EQ(shop->Content[2].CostType, ContentDataCostType::Сurrency);
}

TEST(RemoteReader, LevelOrderWithEvents) {
    const auto levels = RemoteReader::ReadLevelsData(
        R"({"orderOfLevels": [[4, 5, 6], [1, 2]], "OrderOfEvents": [{"Level": 2, "Type": "Mechanic", "Value": "Fan"},
                                                                  {"level": 3, "type": 3, "value": "Bedroom"}]})");
    ASSERT_TRUE(levels.Ok()) << levels.Error();
    EXPECT_EQ(levels->OrderOfLevels, (std::vector<std::vector<int>>{{4, 5, 6}, {1, 2}}));
    ASSERT_EQ(levels->OrderOfEvents.size(), 2u);
    // Value arrives as text for both events, and the accessor decides which enumeration it is read
    // as: "Fan" as a mechanic, "Bedroom" as a location.
    EXPECT_EQ(levels->OrderOfEvents[0].Mechanic(), MechanicType::Fan);
    EXPECT_EQ(levels->OrderOfEvents[1].Type, LevelEventType::Location);
    EXPECT_EQ(levels->OrderOfEvents[1].Location(), LocationType::Bedroom);
}

TEST(RemoteReader, SpecialLevelsAreReadWithExactNames) {
    const auto special =
        RemoteReader::ReadSpecialLevels(R"({"OfferLevels": [3, 8], "keysLevels": [1], "Other": 5})");
    ASSERT_TRUE(special.Ok()) << special.Error();
    EXPECT_EQ(special->OfferLevels, (std::vector<int>{3, 8}));
    // The text has keysLevels with a small k, which this reader does not match, unlike
    // ReadConfigData. It counts as unknown, just as Other does.
    EXPECT_TRUE(special->KeysLevels.empty());
    EXPECT_TRUE(special->FortuneLevels.empty());
}

TEST(RemoteReader, TextsThatDoNotFitTheirRecordFailNamingThePlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    // An empty place is found in any message, so those two cases check only that the read fails.
    // Of the others, 1.5 fails because it has a fraction, while 2.0 is accepted as an integer, and
    // 99999999999 fails because it is beyond the range of int.
    for (const auto& [text, where] :
         {Case{"{", ""}, Case{"[]", "$"}, Case{R"({"ChestCoins": [1, "x"]})", "$.ChestCoins[1]"},
          Case{R"({"StartLocation": "Attic"})", "$.StartLocation"},
          Case{R"({"RateUsAfterLevel": 1.5})", "$.RateUsAfterLevel"},
          Case{R"({"GiftCoins": 99999999999})", "$.GiftCoins"},
          Case{R"({"HoldControl": "maybe"})", "$.HoldControl"}, Case{"{} x", ""}}) {
        const auto data = RemoteReader::ReadConfigData(text);
        ASSERT_FALSE(data.Ok()) << text;
        EXPECT_NE(data.Error().find(where), std::string::npos) << data.Error();
    }
    EXPECT_FALSE(RemoteReader::ReadShopData(R"({"Content": [{"Rating": "x"}]})").Ok());
    // The order must be a list of lists, so plain numbers at the outer level do not fit.
    EXPECT_FALSE(RemoteReader::ReadLevelsData(R"({"OrderOfLevels": [1, 2]})").Ok());
    EXPECT_FALSE(RemoteReader::ReadSpecialLevels(R"({"OfferLevels": ["3"]})").Ok());
}

TEST(RemoteReader, ARecordWhoseEnumerationNamesNoMemberIsSkippedAndTheRestKept) {
    LogCapture log;
    const auto shop = RemoteReader::ReadShopData(
        R"({"Content": [{"Name": "a", "CostType": 9}, {"Name": "b", "CostType": "Ads"},
                        {"Name": "c", "CostType": "Currency"}, {"Name": "d", "CostType": -1}]})"); // c: Latin
                                                                                                   // C
    ASSERT_TRUE(shop.Ok()) << shop.Error();
    ASSERT_EQ(shop->Content.size(), 1u);
    EXPECT_EQ(shop->Content[0].Name, "b");
    // The warnings give the positions in the text, 0, 2 and 3, not those in the shortened list,
    // where the kept item b sits at 0.
    EXPECT_EQ(log.Count("Warning: Remote $.Content[0] skipped"), 1);
    EXPECT_EQ(log.Count("Warning: Remote $.Content[2] skipped"), 1);
    EXPECT_EQ(log.Count("Warning: Remote $.Content[3] skipped"), 1);

    const auto levels = RemoteReader::ReadLevelsData(
        R"({"OrderOfLevels": [[0, 1]], "OrderOfEvents": [{"Level": 1, "Type": 7}, {"Level": 2, "Type": "Boss"}]})");
    ASSERT_TRUE(levels.Ok()) << levels.Error();
    EXPECT_EQ(levels->OrderOfLevels, (std::vector<std::vector<int>>{{0, 1}}));
    ASSERT_EQ(levels->OrderOfEvents.size(), 1u);
    // The event with type 7 went and the one for level 2 moved up to the front.
    EXPECT_EQ(levels->OrderOfEvents[0].Level, 2);
    EXPECT_EQ(log.Count("Warning: Remote $.OrderOfEvents[0] skipped"), 1);
}
