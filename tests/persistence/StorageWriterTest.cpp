/*
 * Pins down the exact bytes that Storage writes. RichRecord() fills a record with extreme numbers,
 * control characters, multi-byte text and awkward floats, and its saved form is compared with a
 * fixed text, so any change in member order, spacing, escaping or number format shows up. The
 * second test covers the opposite case, strings that cannot be stored as JSON text because they
 * are not UTF-8. Both call InternalSave with their own record, so the shared record of
 * Storage::Data() plays no part.
 */
#include "StorageFixture.h"
#include "persistence/Storage.h"
#include "support/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

using Norvo::Storage::Storage;

namespace {

// A record that reaches every form the stored text has: limits, escapes, multi-byte text, awkward
// floats, a key stored twice.
StorageData RichRecord() {
    StorageData data;
    // The two ends of int have to be written in full, as 2147483647 and -2147483648.
    data.Level = std::numeric_limits<int>::max();
    data.Coins = std::numeric_limits<int>::min();
    data.EpisodeCoins = -1;
    data.Keys = 3;
    data.MusicOn = false;
    data.SoundOn = false;
    data.HapticOn = false;
    data.HandOn = true;
    data.ShowFaces = false;
    // Enumerations are stored by number, so Kidsroom appears as 4.
    data.Location = LocationType::Kidsroom;
    data.GreenScreenOn = true;
    data.HideGameUI = true;
    data.ShopHasOpened = true;
    data.ShopButtonTutorialCompleted = true;
    data.RateUsIsShown = true;
    data.FirstFortunaSpin = false;
    data.FirstChestRoomOpen = false;
    data.LevelCompletes = {true, false, true};
    data.KeyCollectedAtLevel = {0, -7, std::numeric_limits<int>::max()};
    // OfferShownAtLevel is left unset, so the text also contains an empty list.
    data.FortuneShownAtLevel = {1};
    data.Inventory =
        SerializableDictionary<std::string, std::string>({{"quote\"back\\slash/", "ctl\x01\x1f\b\f\n\r\t"},
                                                          {"", "del\x7f"},
                                                          {"\xc3\xa9\xe2\x86\x92", "\xf0\x9f\x98\x80"},
                                                          {"", "again"}});
    data.PromotionsShown = {"p-1", "\xd0\xa1"};
    // Floats are written with the fewest digits that identify them. Rounding to float shows in
    // some: 1234.5678f gives 1234.5677, and 16777217 gives 16777216.0 because a float has 24 bits
    // of precision. Exponents appear from 1e-05 downwards and 1e+15 upwards, with 0.0001 still
    // written plainly. The sign of -0.0 is kept, and NaN and infinity, which JSON has no form for,
    // become 0.0.
    const float paid[] = {0.0f,
                          -0.0f,
                          0.1f,
                          0.25f,
                          1e-7f,
                          1e-5f,
                          0.0001f,
                          0.001f,
                          1234.5678f,
                          123456789.0f,
                          1e15f,
                          1e16f,
                          3.4e38f,
                          -2.5f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          16777217.0f,
                          0.3f};
    int n = 0;
    for (const float value : paid) {
        // The number gives each of the twenty floats its own key. Taking the remainders by 2 and
        // by 3 makes all four combinations of the two flags appear within the first four items.
        data.Shop.Set("item-" + std::to_string(n),
                      {.Unlocked = n % 2 == 0, .Avaible = n % 3 == 0, .Paid = value});
        ++n;
    }
    data.ShopTutorialComplete = true;
    data.LastContentNotificationCheckLevel = 42;
    data.ContentNotificationsList = {"item-3", "item-\t"};
    return data;
}

// The rich record as the first release of the game wrote it.
const char* RICH_RECORD_TEXT =
    "{\"Level\":2147483647,\"Coins\":-2147483648,\"EpisodeCoins\":-1,\"Keys\":3,\"MusicOn\":false,"
    "\"SoundOn\":false,\"HapticOn\":false,\"HandOn\":true,\"ShowFaces\":false,\"Location\":4,"
    "\"GreenScreenOn\":true,"
    "\"HideGameUI\":true,\"ShopHasOpened\":true,\"ShopButtonTutorialCompleted\":true,\"RateUsIsShown\":true,"
    "\"FirstFortunaSpin\":false,\"FirstChestRoomOpen\":false,\"LevelCompletes\":[true,false,"
    "true],\"KeyCollectedAtLevel\":[0,-7,2147483647],\"OfferShownAtLevel\":[],\"FortuneShownAtLevel\":[1],"
    "\"Inventory\":{\"list\":[{\"Key\":\"quote\\\"back\\\\slash/"
    "\",\"Value\":\"ctl\\u0001\\u001f\\b\\f\\n\\r\\t\"},"
    "{\"Key\":\"\",\"Value\":\"del\177\"},{\"Key\":\"\303\251\342\206\222\",\"Value\":\"\360\237\230\200\"},{"
    "\"Key\":\"\",\"Value\":\"again\"}]},"
    "\"PromotionsShown\":[\"p-1\",\"\320\241\"],\"Shop\":{\"list\":[{\"Key\":\"item-0\",\"Value\":{"
    "\"Unlocked\":true,"
    "\"Avaible\":true,\"Paid\":0.0}},{\"Key\":\"item-1\",\"Value\":{\"Unlocked\":false,\"Avaible\":false,"
    "\"Paid\":-0.0}},{\"Key\":\"item-2\",\"Value\":{\"Unlocked\":true,\"Avaible\":false,\"Paid\":0.1}},"
    "{\"Key\":\"item-3\",\"Value\":{\"Unlocked\":false,\"Avaible\":true,\"Paid\":0.25}},{\"Key\":\"item-4\","
    "\"Value\":{\"Unlocked\":true,\"Avaible\":false,\"Paid\":1e-07}},{\"Key\":\"item-5\",\"Value\":{"
    "\"Unlocked\":false,"
    "\"Avaible\":false,\"Paid\":1e-05}},{\"Key\":\"item-6\",\"Value\":{\"Unlocked\":true,\"Avaible\":true,"
    "\"Paid\":0.0001}},{\"Key\":\"item-7\",\"Value\":{\"Unlocked\":false,\"Avaible\":false,\"Paid\":0.001}},"
    "{\"Key\":\"item-8\",\"Value\":{\"Unlocked\":true,\"Avaible\":false,\"Paid\":1234.5677}},{\"Key\":\"item-"
    "9\","
    "\"Value\":{\"Unlocked\":false,\"Avaible\":true,\"Paid\":123456792.0}},{\"Key\":\"item-10\",\"Value\":{"
    "\"Unlocked\":true,"
    "\"Avaible\":false,\"Paid\":1e+15}},{\"Key\":\"item-11\",\"Value\":{\"Unlocked\":false,\"Avaible\":false,"
    "\"Paid\":1e+16}},{\"Key\":\"item-12\",\"Value\":{\"Unlocked\":true,\"Avaible\":true,\"Paid\":3.4e+38}},"
    "{\"Key\":\"item-13\",\"Value\":{\"Unlocked\":false,\"Avaible\":false,\"Paid\":-2.5}},{\"Key\":\"item-"
    "14\","
    "\"Value\":{\"Unlocked\":true,\"Avaible\":false,\"Paid\":1.1754944e-38}},{\"Key\":\"item-15\","
    "\"Value\":{\"Unlocked\":false,\"Avaible\":true,\"Paid\":1e-45}},{\"Key\":\"item-16\",\"Value\":{"
    "\"Unlocked\":true,"
    "\"Avaible\":false,\"Paid\":0.0}},{\"Key\":\"item-17\",\"Value\":{\"Unlocked\":false,\"Avaible\":false,"
    "\"Paid\":0.0}},{\"Key\":\"item-18\",\"Value\":{\"Unlocked\":true,\"Avaible\":true,\"Paid\":16777216.0}},"
    "{\"Key\":\"item-19\",\"Value\":{\"Unlocked\":false,\"Avaible\":false,\"Paid\":0.3}}]},"
    "\"ShopTutorialComplete\":true,"
    "\"LastContentNotificationCheckLevel\":42,\"ContentNotificationsList\":[\"item-3\",\"item-\\t\"]}";

class StorageWriterTest : public StorageFixture {};

} // namespace

TEST_F(StorageWriterTest, TheSavedTextIsByteForByteTheOneEarlierReleasesWrote) {
    ASSERT_TRUE(Storage::InternalSave("storage.json", RichRecord()).Ok());
    // Compares text, not parsed records: two texts that parse alike can still differ in spacing,
    // number form or duplicate keys.
    EXPECT_EQ(Read("storage.json"), RICH_RECORD_TEXT);
}

TEST_F(StorageWriterTest, TextThatIsNotUtf8IsNotSavedAndThePreviousFileStays) {
    _folder.Write("storage.json", R"({"Level":5})");
    // Each string breaks UTF-8 in another way: a byte that cannot occur, a sequence cut short, an
    // overlong form of the slash, the surrogate U+D800, and U+110000, which is just past the last
    // code point.
    for (const char* bad : {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        StorageData data;
        // The valid string before it shows that one bad entry stops the whole save, not just its
        // own member.
        data.PromotionsShown = {"fine", bad};
        EXPECT_FALSE(Storage::InternalSave("storage.json", data).Ok()) << bad;
        // Checked after each attempt, so no failed save may cut short or replace the earlier file.
        EXPECT_EQ(Read("storage.json"), R"({"Level":5})");
    }
    // At least one, not five, because repeated failures of the same kind are logged only once.
    EXPECT_GE(_log.Count("Exception: "), 1);
}
