/*
 * Covers the life of the save record: the first load, changes in memory, saving, repair of damaged
 * files and migration from the legacy file. Storage::Data() loads on first use and then hands out
 * the same record, so tests that need another load call Forget() first. Writes go through
 * storage.json.tmp and a rename, and tests make either step fail by putting a folder in its way.
 * Expected results are checked both in memory and on disk, because a failed write must change only
 * the former.
 */
#include "persistence/Storage.h"
#include "LogCapture.h"
#include "NrbfBuilder.h"
#include "StorageFixture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

using Norvo::Storage::Storage;

namespace {

// The exact text of a new record, without spaces and in a fixed member order. It is compared as a
// whole, so adding, renaming or moving a member changes the result.
const char* FRESH_RECORD =
    R"({"Level":1,"Coins":0,"EpisodeCoins":0,"Keys":0,"MusicOn":true,"SoundOn":true,"HapticOn":true,"HandOn":false,)"
    R"("ShowFaces":true,"Location":0,"GreenScreenOn":false,"HideGameUI":false,"ShopHasOpened":false,)"
    R"("ShopButtonTutorialCompleted":false,"RateUsIsShown":false,"FirstFortunaSpin":true,"FirstChestRoomOpen":true,)"
    R"("LevelCompletes":[],"KeyCollectedAtLevel":[],"OfferShownAtLevel":[],"FortuneShownAtLevel":[],)"
    R"("Inventory":{"list":[]},"PromotionsShown":[],"Shop":{"list":[]},"ShopTutorialComplete":false,)"
    R"("LastContentNotificationCheckLevel":0,"ContentNotificationsList":[]})";

class StorageTest : public StorageFixture {};

} // namespace

TEST_F(StorageTest, FirstLaunchGivesANewRecordAndWritesNothingUntilSaved) {
    EXPECT_EQ(Storage::Data(), StorageData{});
    EXPECT_FALSE(Exists("storage.json"));
    EXPECT_EQ(_log.Count("Log: Old save file was not found!"), 1);

    Storage::Save();
    EXPECT_EQ(Read("storage.json"), FRESH_RECORD);
}

TEST_F(StorageTest, DataIsLoadedOnceAndChangedInPlace) {
    _folder.Write("storage.json", R"({"Level":7})");
    // Data() returns a reference to the shared record, so this assignment changes what later calls
    // see. Level 7 is loaded by this first call, and the second file is therefore not read.
    Storage::Data().Coins = 40;
    _folder.Write("storage.json", R"({"Level":99})"); // not noticed during the run
    EXPECT_EQ(Storage::Data().Level, 7);
    EXPECT_EQ(Storage::Data().Coins, 40);
    EXPECT_EQ(_log.Count("Log: Save file detected! "), 1);
}

TEST_F(StorageTest, EveryFieldSurvivesASaveAndALoad) {
    StorageData data;
    data.Level = 12;
    data.Coins = -3;
    data.EpisodeCoins = 5;
    data.Keys = 2;
    data.MusicOn = false;
    data.HandOn = true;
    data.Location = LocationType::Garage;
    data.FirstFortunaSpin = false;
    data.LevelCompletes = {true, false};
    data.KeyCollectedAtLevel = {3, 9};
    data.OfferShownAtLevel = {4};
    data.FortuneShownAtLevel = {6, 8};
    data.Inventory.Set("type-a", "item-1");
    data.Inventory.Set("type-b", "item-\u00e9");
    data.PromotionsShown = {"p"};
    data.Shop.Set("item-1", ShopContentDataState::Unlock());
    // Paid is a float, and 0.1f has to come out as 0.1, not as the longer digits of its double
    // value.
    data.Shop.Set("item-2", {.Avaible = true, .Paid = 0.1f});
    data.ShopTutorialComplete = true;
    data.LastContentNotificationCheckLevel = 11;
    data.ContentNotificationsList = {"item-2"};
    ASSERT_TRUE(Storage::InternalSave("storage.json", data).Ok());

    EXPECT_EQ(Storage::InternalLoad("storage.json"), data);
    EXPECT_NE(
        Read("storage.json")
            .find(
                R"("Shop":{"list":[{"Key":"item-1","Value":{"Unlocked":true,"Avaible":false,"Paid":0.0}},{"Key":"item-2","Value":{"Unlocked":false,"Avaible":true,"Paid":0.1}}]})"),
        std::string::npos)
        << Read("storage.json");
}

TEST_F(StorageTest, MissingMembersKeepNewRecordValuesAndUnknownOnesAreIgnored) {
    _folder.Write("storage.json",
                  R"({"Level":3,"FirstFortunaSpin":false,"Extra":{"x":1},"Shop":{"list":[{"Key":"k"}]}})");
    StorageData expected;
    expected.Level = 3;
    expected.FirstFortunaSpin = false;
    // The stored pair has a Key but no Value, and still gives an entry, holding a default state.
    expected.Shop.Set("k", {});
    EXPECT_EQ(Storage::Data(), expected);
}

TEST_F(StorageTest, DuplicateKeysInAStoredDictionaryResolveToTheLaterPair) {
    _folder.Write("storage.json",
                  R"({"Inventory":{"list":[{"Key":"t","Value":"a"},{"Key":"t","Value":"b"}]}})");
    EXPECT_EQ(Storage::Data().Inventory["t"], "b");
}

TEST_F(StorageTest, ASaveThatIsNotAJsonObjectIsKeptAsideAndTheGameGoesOnWithANewRecord) {
    for (const char* text : {"{\"Level\":", "[1,2]", "7", ""}) {
        SCOPED_TRACE(text);
        // Makes the next Data() call read the disk again instead of returning the record from the
        // previous text.
        Storage::Forget();
        // Clears the broken copy and the new save of the previous round, or the file count below
        // would be wrong. Files() returns a finished list, so removing files during the loop does
        // not disturb it.
        for (const auto& name : Files()) {
            std::filesystem::remove(_folder.Path() / name);
        }
        _folder.Write("storage.json", text);

        EXPECT_EQ(Storage::Data(), StorageData{});
        const auto files = Files();
        // The broken file was renamed, not copied, and the new record is not on disk until Save()
        // is called.
        ASSERT_EQ(files.size(), 1u);
        // rfind from position 0 only matches at the start, so this tests the prefix and leaves the
        // ending open.
        EXPECT_EQ(files[0].rfind("storage.json.broken-", 0), 0u) << files[0];
        EXPECT_EQ(Read(files[0]), text);
        Storage::Save();
        EXPECT_EQ(Read("storage.json"), FRESH_RECORD);
    }
}

TEST_F(StorageTest, UnreadableMembersGetNewRecordValuesAndTheRestIsKept) {
    struct Case {
        const char* text;
        std::function<void(StorageData&)> expect; // what the repaired record holds
        // How many members are replaced or limited; each gives one warning.
        int repairs;
    };
    // A member is repaired as a whole: one bad Paid empties the entire Shop, and one "2" empties
    // the entire KeyCollectedAtLevel, which makes two repairs. Conversions are strict here, so "9"
    // is not a number and 1 is not a boolean. Levels below 1 go back to 1.
    const Case cases[] = {
        {R"({"Level":7,"Coins":500,"Location":9})",
         [](StorageData& d) {
             d.Level = 7;
             d.Coins = 500;
         },
         1},
        {R"({"Keys":2.5,"MusicOn":false})", [](StorageData& d) { d.MusicOn = false; }, 1},
        {R"({"Level":"three","Coins":"9","SoundOn":1,"Keys":4})", [](StorageData& d) { d.Keys = 4; }, 3},
        {R"({"Coins":4,"Shop":{"list":[{"Key":"k","Value":{"Paid":"x"}}]},"KeyCollectedAtLevel":[1,"2"]})",
         [](StorageData& d) { d.Coins = 4; }, 2},
        {R"({"Level":0})", [](StorageData&) {}, 1},
        {R"({"Level":-5,"Coins":3})", [](StorageData& d) { d.Coins = 3; }, 1},
        {R"({"Level":-2147483648})", [](StorageData&) {}, 1},
        {R"({"Coins":3000000000,"EpisodeCoins":-1e12,"Keys":18446744073709551615,"Level":2147483648})",
         [](StorageData& d) {
             // Numbers beyond int are limited to its nearest end, not reset: 3000000000 becomes
             // 2147483647 and -1e12 becomes -2147483648. The lowest int as a Level does fit the
             // type, but is below 1 and so is reset in the case above.
             d.Coins = std::numeric_limits<int>::max();
             d.EpisodeCoins = std::numeric_limits<int>::min();
             d.Keys = std::numeric_limits<int>::max();
             d.Level = std::numeric_limits<int>::max();
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Storage::Forget();
        for (const auto& name : Files()) {
            std::filesystem::remove(_folder.Path() / name);
        }
        _folder.Write("storage.json", c.text);
        LogCapture log;

        StorageData expected;
        c.expect(expected);
        EXPECT_EQ(Storage::Data(), expected);
        EXPECT_EQ(log.Count("Warning: Save file storage.json: "), c.repairs);
        // The original is kept aside whole and the repaired record is what is on disk now.
        const auto files = Files();
        ASSERT_EQ(files.size(), 2u);
        // The plain name sorts first because it is a prefix of the other, so the copy is at index
        // 1.
        EXPECT_EQ(files[1].rfind("storage.json.broken-", 0), 0u) << files[1];
        EXPECT_EQ(Read(files[1]), c.text);
        std::vector<std::string> repairs;
        // Reading the rewritten file needs no repair, so the next launch finds a sound save.
        EXPECT_EQ(StorageData::Parse(Read("storage.json"), repairs).Value(), expected);
        EXPECT_TRUE(repairs.empty());
    }
}

TEST_F(StorageTest, ARepairThatCannotBeSavedLeavesTheOriginalInPlace) {
    _folder.Write("storage.json", R"({"Level":7,"Keys":2.5})");
    // A folder under the temporary name blocks the write of the repaired record.
    std::filesystem::create_directory(_folder.Path() / "storage.json.tmp");

    EXPECT_EQ(Storage::Data().Level, 7);
    EXPECT_EQ(Read("storage.json"), R"({"Level":7,"Keys":2.5})");
    // There is no broken copy either: the original is left alone when the repaired record cannot
    // take its place.
    EXPECT_EQ(Files(), (std::vector<std::string>{"storage.json", "storage.json.tmp"}));
}

TEST_F(StorageTest, AFailedWriteLeavesThePreviousFileWholeAndIsLogged) {
    _folder.Write("storage.json", R"({"Level":5})");
    Storage::Data().Level = 6;
    // A folder where the temporary file must go makes the write fail.
    std::filesystem::create_directory(_folder.Path() / "storage.json.tmp");

    Storage::Save();

    EXPECT_EQ(Read("storage.json"), R"({"Level":5})");
    // The change stays in memory, so a later Save() can still write it.
    EXPECT_EQ(Storage::Data().Level, 6);
    EXPECT_EQ(_log.Count("Exception: "), 1);
}

TEST_F(StorageTest, RemoveSavesDeletesTheFileButNotTheRecord) {
    Storage::Data().Coins = 9;
    Storage::Save();
    Storage::RemoveSaves("storage.json");
    EXPECT_FALSE(Exists("storage.json"));
    // Only the file goes; the loaded record lives on, and another Save() would write these 9 coins
    // again.
    EXPECT_EQ(Storage::Data().Coins, 9);
    EXPECT_EQ(_log.Count("Log: Save file deleted!"), 1);
}

TEST_F(StorageTest, ALegacySaveIsMigratedWrittenAndThenDeleted) {
    _folder.Write("PlayerData_V3.dat", NrbfBuilder::SaveFile({true, true, false, true}).Text());

    const StorageData& data = Storage::Data();

    // The level is one more than the number of completed levels: three true entries give 4, and
    // the false one does not count.
    EXPECT_EQ(data.Level, 4);
    EXPECT_EQ(data.LevelCompletes, (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(data.MusicOn); // the legacy file says false: only LevelCompletes is carried over
    EXPECT_FALSE(Exists("PlayerData_V3.dat"));
    std::vector<std::string> repairs;
    // The migration writes the new file by itself, without a call to Save().
    EXPECT_EQ(StorageData::Parse(Read("storage.json"), repairs).Value(), data);
    EXPECT_EQ(_log.Count("Log: New saves saved!"), 1);
}

TEST_F(StorageTest, TheLegacyFileStaysWhenTheMigratedRecordCannotBeWritten) {
    _folder.Write("PlayerData_V3.dat", NrbfBuilder::SaveFile({true}).Text());
    std::filesystem::create_directory(_folder.Path() / "storage.json.tmp");

    EXPECT_EQ(Storage::Data().Level, 2);
    // The legacy file is deleted only after the new one is written. Otherwise a failed write would
    // leave no copy of the progress on disk.
    EXPECT_TRUE(Exists("PlayerData_V3.dat"));
    EXPECT_EQ(_log.Count("Log: New saves saved!"), 0);
}

TEST_F(StorageTest, WithBothFilesTheStorageFileWinsAndTheLegacyFileIsNotRead) {
    _folder.Write("storage.json", R"({"Level":20})");
    const std::string legacy = NrbfBuilder::SaveFile({true, true, true}).Text();
    _folder.Write("PlayerData_V3.dat", legacy);

    EXPECT_EQ(Storage::Data().Level, 20);
    // The bytes are unchanged, so the legacy file was neither migrated nor deleted.
    EXPECT_EQ(Read("PlayerData_V3.dat"), legacy);
    EXPECT_EQ(_log.Count("Log: Old saves"), 0);
}

TEST_F(StorageTest, AnUndecodableLegacyFileGivesANewRecordAndStaysOnDisk) {
    _folder.Write("PlayerData_V3.dat", "garbage");
    EXPECT_EQ(Storage::Data(), StorageData{});
    // It stays because nothing was carried over from it.
    EXPECT_TRUE(Exists("PlayerData_V3.dat"));
    EXPECT_EQ(_log.Count("Warning: Failed to deserialize data. Reason: "), 1);
}

TEST_F(StorageTest, AFolderThatStaysUnwritableIsReportedOncePerKindOfFailureAndAgainWhenItRecovers) {
    const auto tmp = _folder.Path() / "storage.json.tmp";
    const auto target = _folder.Path() / "storage.json";
    std::filesystem::create_directory(tmp); // the temporary file cannot be opened
    for (int i = 0; i < 5; ++i) {
        Storage::Save();
    }
    // Five failures of the same kind give one message, so a folder that stays unwritable does not
    // fill the log.
    EXPECT_EQ(_log.Count("Exception: "), 1);

    std::filesystem::remove(tmp);
    std::filesystem::create_directories(target / "in-the-way"); // now the rename fails instead
    Storage::Save();
    Storage::Save();
    // The rename failure is a new kind and is logged once, although no save has succeeded in
    // between.
    EXPECT_EQ(_log.Count("Exception: "), 2);
    EXPECT_EQ(_log.Count("Warning: Save file written again"), 0);

    std::filesystem::remove_all(target);
    Storage::Save();
    Storage::Save();
    // The first success after a failure is reported and the second is silent, since there is
    // nothing left to recover from.
    EXPECT_EQ(_log.Count("Warning: Save file written again"), 1);
    EXPECT_EQ(Read("storage.json"), FRESH_RECORD);

    std::filesystem::create_directory(tmp); // failing after a recovery is news again
    Storage::Save();
    // The same kind of failure as at the start is logged again, because the recovery cleared what
    // had been reported.
    EXPECT_EQ(_log.Count("Exception: "), 3);
}
