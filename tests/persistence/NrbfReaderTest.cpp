/*
 * Feeds hand-built byte streams to the reader of the earlier save format and checks what comes
 * back. Good streams must give the container's flags and lists; broken ones must give a failed
 * Result. The bad streams mostly start from the same root record, which refers to objects 3 and 4
 * as its lists, and each case then spoils one part of what follows.
 */
#include "persistence/NrbfReader.h"
#include "NrbfBuilder.h"

#include <gtest/gtest.h>

using OldSavesMigrate::NrbfReader;

namespace {

Platform::Result<SaveContainer> Read(const NrbfBuilder& builder) {
    return NrbfReader::ReadSaveContainer(builder.Bytes);
}

} // namespace

TEST(NrbfReader, ReadsTheSaveContainerAndTheValidPartOfEachList) {
    // SaveFile writes two extra true items behind the three completes, so a reader that trusted
    // the array length instead of the list's size would return five.
    const auto container = Read(NrbfBuilder::SaveFile({true, false, true}, {3, 1}));
    ASSERT_TRUE(container.Ok()) << container.Error();
    EXPECT_FALSE(container->MusicOn);
    EXPECT_TRUE(container->SoundOn);
    EXPECT_TRUE(container->HandOn);
    EXPECT_FALSE(container->GreenScreenOn);
    EXPECT_EQ(container->LevelStars, (std::vector<int>{3, 1}));
    EXPECT_EQ(container->LevelCompletes, (std::vector<bool>{true, false, true}));
}

TEST(NrbfReader, NullListsAndEmptyListsAreEmpty) {
    NrbfBuilder b;
    // The stars member is a null record and the completes member refers to a list of size 0; both
    // must come out as empty vectors.
    b.Header().Library(2, "lib").SaveContainerClass(1, 2).Byte(1).Byte(1).Byte(0).Byte(0).Null().Reference(3);
    b.ListClass(3, 1, 4, 0).BoolArray(4, {}).End();
    const auto container = Read(b);
    ASSERT_TRUE(container.Ok()) << container.Error();
    EXPECT_TRUE(container->LevelStars.empty());
    EXPECT_TRUE(container->LevelCompletes.empty());
}

TEST(NrbfReader, RefusesStreamsThatAreNotExactlyASaveContainer) {
    struct Case {
        const char* what;
        NrbfBuilder bytes;
    };
    const auto withLists = [](NrbfBuilder b, std::int32_t completesSize, std::uint8_t completesType) {
        // The bool array always has two items, so a size of 3 runs past it and -1 is no size at
        // all. Passing 8 as the type declares an Int32 list whose items are that bool array.
        b.ListClass(3, 8, 5, 0).ListClass(4, completesType, 6, completesSize);
        return b.IntArray(5, {}).BoolArray(6, {true, true}).End();
    };
    const auto root = [](const std::string& name = "SaveContainer") {
        NrbfBuilder b;
        b.Header().Library(2, "lib").SaveContainerClass(1, 2, name).Byte(1).Byte(1).Byte(0).Byte(0);
        // The builder calls return a reference to the local b, but the lambda's deduced return
        // type is a plain value, so the caller gets a copy.
        return b.Reference(3).Reference(4);
    };
    NrbfBuilder truncated = NrbfBuilder::SaveFile({true});
    // Cuts the end record, the three bool items and the array's type byte.
    truncated.Bytes.resize(truncated.Bytes.size() - 5);
    NrbfBuilder hugeArray;
    // Claims 2147483647 ints with no data behind them, so the length has to be checked against the
    // bytes that remain.
    hugeArray.Header().Byte(15).Int32(5).Int32(0x7FFFFFFF).Byte(8);
    NrbfBuilder hugeString;
    // Five length bytes of 7 bits each, lowest first, add up to 0xFFFFFFFF, with no text
    // following.
    hugeString.Header().Byte(12).Int32(2).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x0F);
    NrbfBuilder badBool = NrbfBuilder();
    badBool.Header().Library(2, "lib").SaveContainerClass(1, 2).Byte(2);
    NrbfBuilder missingObject = root();
    missingObject.End();
    NrbfBuilder unknownRecord;
    unknownRecord.Header().Byte(21);
    NrbfBuilder noEnd = root();
    // Complete and consistent up to here; just the closing record is absent.
    noEnd.ListClass(3, 8, 5, 0).ListClass(4, 1, 6, 1).IntArray(5, {}).BoolArray(6, {true});
    NrbfBuilder intItems = root();
    // List 4 is declared as bool but points to the Int32 array 5. Its size is 0, so no item would
    // ever be read and the type alone has to give it away.
    intItems.ListClass(3, 8, 5, 0).ListClass(4, 1, 5, 0).IntArray(5, {}).End();
    NrbfBuilder duplicateId = root();
    duplicateId.IntArray(3, {}).IntArray(3, {}).End();

    const Case cases[] = {
        {"empty", NrbfBuilder()},
        {"no header", NrbfBuilder().Library(2, "lib")},
        {"truncated", truncated},
        {"no message end", noEnd},
        {"size past items", withLists(root(), 3, 1)},
        {"negative size", withLists(root(), -1, 1)},
        {"items declared of the wrong type", withLists(root(), 1, 8)},
        {"items array of the wrong type", intItems},
        {"other root class", withLists(root("Other"), 1, 1)},
        {"array length past the data", hugeArray},
        {"string length past the data", hugeString},
        {"bool byte other than 0 or 1", badBool},
        {"reference to a missing object", missingObject},
        {"unsupported record", unknownRecord},
        {"object id used twice", duplicateId},
    };
    for (const Case& c : cases) {
        const auto result = Read(c.bytes);
        EXPECT_FALSE(result.Ok()) << c.what;
    }
}
