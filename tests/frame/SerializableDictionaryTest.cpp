/*
 * Checks a dictionary that keeps its pairs as a list in insertion order and also finds them by
 * key. The tests write through Set, Add or a stored list, then read back through both the list and
 * the lookups, so a lookup that still used an old list position would show as a wrong value.
 */
#include "frame/SerializableDictionary.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using Dictionary = SerializableDictionary<std::string, int>;

TEST(SerializableDictionary, WritingAPresentKeyReplacesItsValueInPlace) {
    Dictionary dictionary;
    dictionary.Set("k", 1);
    dictionary.Set("j", 2);
    dictionary.Set("k", 3);
    EXPECT_EQ(dictionary.Count(), 2);
    EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"k", "j"}));
    EXPECT_EQ(dictionary["k"], 3);
}

TEST(SerializableDictionary, RemovingMovesTheLaterPairsUp) {
    Dictionary dictionary;
    dictionary.Add("a", 1);
    dictionary.Add("b", 2);
    dictionary.Add("c", 3);
    // Removing "a" shifts "b" from index 1 to 0 and "c" from 2 to 1. The later Set on "c" must
    // therefore land on index 1 and not append a pair.
    EXPECT_TRUE(dictionary.Remove("a"));
    EXPECT_FALSE(dictionary.Remove("a"));
    EXPECT_EQ(dictionary.List(), (std::vector<Dictionary::Pair>{{"b", 2}, {"c", 3}}));
    EXPECT_EQ(dictionary["b"], 2);
    EXPECT_EQ(dictionary["c"], 3);
    dictionary.Set("c", 4);
    EXPECT_EQ(dictionary.List()[1].Value, 4);
}

TEST(SerializableDictionary, MissingAndDuplicateKeysAreErrors) {
    Dictionary dictionary;
    dictionary.Add("a", 1);
    EXPECT_THROW((void)dictionary["b"], std::out_of_range);
    try {
        dictionary.Add("a", 2);
        FAIL() << "a second Add of the key must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "An element with the same key already exists in the dictionary.");
    }
    int value = 7;
    // A miss overwrites the output with 0, so the 7 does not survive.
    EXPECT_FALSE(dictionary.TryGetValue("b", value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(dictionary.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
}

TEST(SerializableDictionary, AStoredListWithAKeyTwiceResolvesToTheLaterPair) {
    const Dictionary dictionary({{"t", 1}, {"u", 2}, {"t", 3}});
    EXPECT_EQ(dictionary["t"], 3);
    EXPECT_EQ(dictionary.Count(), 3); // the stored list is kept as it was
}
