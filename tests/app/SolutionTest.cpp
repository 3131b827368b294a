/*
 * Checks that a level solution survives being parsed and written back, and that a bad one is
 * refused with an error naming the faulty member. Both tests start from the same valid two-swipe
 * JSON, so a refusal comes from the single value a case overwrites.
 */
#include "app/Solution.h"

#include <gtest/gtest.h>

using Skewer::Solution;

namespace {

nlohmann::json TwoSwipes() {
    return nlohmann::json::parse(R"({ "scene": "Level 004", "victoryWithin": 6.5, "swipes": [
        { "at": 0.5, "down": [0.25, 0.44], "moves": [[0.3, 0.5]], "up": [0.35, 0.56], "interval": 0.03 },
        { "at": 2.0, "down": [0.5, 0.44], "up": [0.6, 0.6] } ] })");
}

} // namespace

TEST(Solution, ReadsSwipesInScreenFractionsAndWritesThemBack) {
    auto parsed = Solution::Parse(TwoSwipes());
    ASSERT_TRUE(parsed) << parsed.Error();
    EXPECT_EQ(parsed->Scene, "Level 004");
    EXPECT_DOUBLE_EQ(parsed->VictoryWithin, 6.5);
    ASSERT_EQ(parsed->Swipes.size(), 2u);
    EXPECT_EQ(parsed->Swipes[0].Moves.size(), 1u);
    // One move and the release make two intervals: 2 x 0.03 = 0.06 s. The second swipe has no
    // moves, so one interval of 0.03 s is left.
    EXPECT_NEAR(parsed->Swipes[0].Duration(), 0.06, 1e-12);
    EXPECT_TRUE(parsed->Swipes[1].Moves.empty());
    EXPECT_NEAR(parsed->Swipes[1].Duration(), 0.03, 1e-12) << "the default interval";

    auto again = Solution::Parse(parsed->ToJson());
    ASSERT_TRUE(again) << again.Error();
    EXPECT_EQ(again->ToJson(), parsed->ToJson());
    EXPECT_EQ(again->Swipes[0].Up, parsed->Swipes[0].Up) << "four decimals survive exactly";
}

TEST(Solution, BadDataSaysWhere) {
    struct Case {
        const char* pointer; // member to change
        nlohmann::json value;
        const char* mentions;
    };
    for (const Case& c :
         {Case{"/scene", "", "scene"}, Case{"/victoryWithin", 0, "victoryWithin"},
          Case{"/swipes", "many", "swipes"}, Case{"/swipes/0/at", -1, "swipes[0].at"},
          Case{"/swipes/1/down", nlohmann::json::array({0.5}), "down and up"},
          Case{"/swipes/0/moves/0", "left", "swipes[0].moves[0]"}, Case{"/swipes/0/interval", 0, "interval"},
          Case{"/swipes/1/at", 0.51, "swipes[1].at: starts before"}}) {
        // Each case damages a fresh copy. In the last one, swipe 0 runs from 0.5 to 0.56 s, so a
        // second swipe at 0.51 would start inside it.
        nlohmann::json json = TwoSwipes();
        json[nlohmann::json::json_pointer(c.pointer)] = c.value;
        auto parsed = Solution::Parse(json);
        ASSERT_FALSE(parsed) << c.pointer;
        EXPECT_NE(parsed.Error().find(c.mentions), std::string::npos) << parsed.Error();
    }
}
