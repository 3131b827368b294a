// The filter for names players choose: the shipped list's format, the whitespace- and case-blind
// substring match, and the substitute with its tip.
#include "LocalisationFixture.h"

#include <set>

using Testing::LocalisationTest;

TEST(ForbiddenWordsList, CommentsSeparatorsAndWhitespaceAreReadAsTheListSays) {
    struct Case {
        const char* text;
        std::set<std::string> words;
    };
    const Case cases[] = {
        {"-- a comment、not a word\n", {}},
        {"one、two、three\n", {"one", "two", "three"}},
        {"bad word\t、 spaced  out \r\n", {"badword", "spacedout"}},
        {"\n\n、、\n", {}},
        {"dup、dup\ndup\n", {"dup"}},
        {"坏词、\u3000全角 空格", {"坏词", "全角空格"}},
        {"last line without newline", {"lastlinewithoutnewline"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> words;
        ForbiddenWords::Parse(c.text, words);
        EXPECT_EQ(words, c.words) << c.text;
    }
}

TEST_F(LocalisationTest, ANameIsForbiddenWhenAnEntryOccursInItIgnoringCaseAndWhitespace) {
    Testing::TempFolder data;
    // The list is written before Boot, which is pointed at this folder.
    data.Write("ForbiddenWords.txt", "-- test list\nbad word、злой\n");
    Boot(data.Path());
    struct Case {
        const char* name;
        bool forbidden;
    };
    // "MyBADWORDname" matches because it contains "badword" once case is ignored; "bad" does not,
    // since the entry must occur in the name and not the reverse. The Cyrillic row shows that case
    // is ignored beyond ASCII.
    for (const Case c : {Case{"badword", true},
                         {"MyBADWORDname", true},
                         {"b a d w o r d", true},
                         {"ЗЛОЙ кот", true},
                         {"good name", false},
                         {"bad", false},
                         {"", false}}) {
        EXPECT_EQ(ForbiddenWords::isForbidden(c.name), c.forbidden) << c.name;
    }
}

TEST_F(LocalisationTest, AForbiddenNameIsReplacedAndThePlayerTold) {
    Testing::TempFolder data;
    data.Write("ForbiddenWords.txt", "bad\n");
    Boot(data.Path());
    std::vector<std::string> tips;
    ForbiddenWords::ShowTip = [&tips](const std::string& tip) { tips.push_back(tip); };
    EXPECT_EQ(ForbiddenWords::CheckedName("Sausage", "Player"), "Sausage");
    EXPECT_TRUE(tips.empty());
    // "Badger" contains "bad", so the substitute comes back and exactly one tip is shown.
    EXPECT_EQ(ForbiddenWords::CheckedName("Badger", "Player"), "Player");
    EXPECT_EQ(tips, std::vector<std::string>{"改名字不可用"});
}

TEST_F(LocalisationTest, AnEmptyListForbidsNothingAndIsReadAgainAtTheNextCheck) {
    Testing::TempFolder data;
    data.Write("ForbiddenWords.txt", "-- nothing yet\n");
    Boot(data.Path());
    EXPECT_FALSE(ForbiddenWords::isForbidden("anything"));
    data.Write("ForbiddenWords.txt", "anything\n");
    // Without this the asset cache could still serve the old text. No Load follows, so the check
    // itself has to read the list again.
    engine->Assets().ClearCache();
    EXPECT_TRUE(ForbiddenWords::isForbidden("anything"));
}

TEST_F(LocalisationTest, TheShippedListLoads) {
    ForbiddenWords::Load();
    // Only asks for some words, so the shipped list can be edited freely.
    EXPECT_FALSE(ForbiddenWords::Words().empty());
}
