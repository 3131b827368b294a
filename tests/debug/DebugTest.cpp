// The developer screen on the shipped UI root: inert without IsDebug, the console that keeps lines
// while hidden, the cheat panel's fields and its saved coins, and the overlay's graphs.
#include "ui/screens/ScreensFixture.h"

#include "debug/DebugScript.h"
#include "debug/DebugUI.h"
#include "debug/FPSDebugUI.h"
#include "platform/ui/Text.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace Platform;
using Testing::ScreensTest;

// Loads the UI root with the debug flag chosen by the test and gives access to the cheat panel and
// the save file.
class DebugTest : public ScreensTest {
protected:
    // The flag goes into the game config before LoadRoot, so the screen finds it there when it is
    // loaded. The null check is an EXPECT because googletest's ASSERT macros need a function that
    // returns void.
    DebugUI& LoadWithDebug(bool isDebug) {
        GameSettings settings = Configs::Game.Get();
        settings.IsDebug = isDebug;
        Configs::Game.Set(settings);
        LoadRoot();
        auto* debug = UIController::Instance->Get<DebugUI>();
        EXPECT_NE(debug, nullptr);
        return *debug;
    }
    // Finds the panel even while it is inactive, then switches on both the screen and the panel,
    // since a child is active in the hierarchy only when its parents are. One frame runs before
    // the panel is handed over.
    DebugScript& Cheats(DebugUI& debug) {
        auto* cheats = debug.GetComponentInChildren<DebugScript>(true);
        EXPECT_NE(cheats, nullptr);
        debug.SetActive(true);
        cheats->GetGameObject().SetActive(true);
        engine->RunFrames(1);
        return *cheats;
    }
    /// The coins in the save file on disk, as the next start would read them.
    int CoinsOnDisk() {
        std::ifstream file(persistent.Path() / "storage.json");
        std::stringstream text;
        text << file.rdbuf();
        // With exceptions turned off, a missing or broken file gives a value that is not an
        // object, and the result is -1. No test row expects -1, so a failed read cannot pass for a
        // real amount.
        const auto json = nlohmann::json::parse(text.str(), nullptr, false);
        return json.is_object() ? json.value("Coins", -1) : -1;
    }
};

TEST_F(DebugTest, WithoutIsDebugTheScreenStaysInert) {
    DebugUI& debug = LoadWithDebug(false);
    debug.SetActive(true);
    engine->RunFrames(1);
    EXPECT_FALSE(debug.Live());
    EXPECT_FALSE(debug.GetGameObject().ActiveSelf());
    Debug::Log("nobody listens");
    EXPECT_EQ(debug.LineCount(), 0);
}

TEST_F(DebugTest, TheConsoleKeepsLinesInTheirColoursWhileHidden) {
    DebugUI& debug = LoadWithDebug(true);
    debug.SetActive(false);
    // Loading may already have written lines, so the test counts from here and looks only at the
    // last two texts.
    const int before = debug.LineCount();
    Debug::Log("a line");
    Debug::LogError("a fault");
    EXPECT_EQ(debug.LineCount(), before + 2);
    const auto lines = debug._scrollView->GetGameObject().GetComponentsInChildren<UI::Text>(true);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(before + 2));
    EXPECT_EQ(lines[lines.size() - 2]->Value, "<color=#FFFFFFFF>Log: a line</color>");
    EXPECT_EQ(lines.back()->Value, "<color=#EF476FFF>Error: a fault</color>");
}

TEST_F(DebugTest, TheCheatPanelReadsWholeNumbersAndSavesTheCoinsItAdds) {
    struct Case {
        const char* coins;
        const char* level;
        int coinsAfter;
        int levelAfter;
        bool jumped;
    };
    DebugUI& debug = LoadWithDebug(true);
    // The two fields are taken together: in "abc" / "7" and "10" / "x" one unreadable field
    // cancels the other as well. An empty field reads as 0, which adds no coins and asks for no
    // jump. In "5" / "-3" the level is a whole number, so the coins are added, but a negative
    // level does not jump.
    for (const Case c : {Case{"250", "", 250, 1, false},
                         {"", "", 0, 1, false},
                         {"12", "7", 12, 7, true},
                         {"abc", "7", 0, 1, false},
                         {"10", "x", 0, 1, false},
                         {"5", "-3", 5, 1, false}}) {
        Norvo::Storage::Storage::Data().Coins = 0;
        Norvo::Storage::Storage::Data().Level = 1;
        // Puts 0 on disk before each row. A later 250 in the file can then only come from the
        // press of the button.
        Norvo::Storage::Storage::Save();
        game.Calls.clear();
        DebugScript& cheats = Cheats(debug);
        cheats.AddGoldInput->Value = c.coins;
        cheats.JumpLevelInput->Value = c.level;
        cheats.OkBtn->Press();
        const std::string where = std::string(c.coins) + " / " + c.level;
        EXPECT_EQ(Norvo::Storage::Storage::Data().Coins, c.coinsAfter) << where;
        EXPECT_EQ(CoinsOnDisk(), c.coinsAfter) << where << ": saved at once";
        EXPECT_EQ(Norvo::Storage::Storage::Data().Level, c.levelAfter) << where;
        EXPECT_EQ(std::ranges::count(game.Calls, "JumpLevel"), c.jumped ? 1 : 0) << where;
    }
}

// An empty optional is not equal to any number, so "no value" stays apart from the 0 of an empty
// field. The last text is a whole number but lies above 2147483647, the largest 32-bit int.
TEST(DebugParse, EmptyIsZeroAndAnythingButAnIntegerIsNone) {
    EXPECT_EQ(DebugScript::ParseField(""), 0);
    EXPECT_EQ(DebugScript::ParseField("42"), 42);
    EXPECT_EQ(DebugScript::ParseField("-3"), -3);
    EXPECT_EQ(DebugScript::ParseField("4.5"), std::nullopt);
    EXPECT_EQ(DebugScript::ParseField(" 4"), std::nullopt);
    EXPECT_EQ(DebugScript::ParseField("99999999999"), std::nullopt);
}

TEST(FpsGraph, AFlatHistoryIsDrawnThroughTheMiddle) {
    const std::vector<float> flat(FPSDebugUI::LINES_POINTS_COUNT, 60.0f);
    // Minimum and maximum are equal here, so scaling by their difference would divide by zero. The
    // points have to land on y = 0 instead.
    const auto points = FPSDebugUI::GraphPoints(flat, 60.0f, 60.0f);
    ASSERT_EQ(points.size(), flat.size());
    for (const glm::vec2 point : points) {
        EXPECT_EQ(point.y, 0.0f);
    }
    EXPECT_EQ(points.front().x, -1.0f);
}

// Values map from the range between minimum and maximum to -1 to 1: 45 is halfway from 30 to 60,
// so its y is -1 + 2 * 15 / 30 = 0. The x step is the full width of 2 divided by the number of
// points, not by the gaps between them, which puts the second of three at -1/3.
TEST(FpsGraph, AHistorySpansTheGraphBetweenItsMinAndMax) {
    const auto points = FPSDebugUI::GraphPoints({30.0f, 45.0f, 60.0f}, 30.0f, 60.0f);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].y, -1.0f);
    EXPECT_FLOAT_EQ(points[1].y, 0.0f);
    EXPECT_FLOAT_EQ(points[2].y, 1.0f);
    EXPECT_FLOAT_EQ(points[1].x, -1.0f + 2.0f / 3.0f);
}

TEST_F(DebugTest, TheOverlayMeasuresRealFramesAndWritesItsTexts) {
    DebugUI& debug = LoadWithDebug(true);
    debug.SetActive(true);
    debug._fpsUI->SetActive(true);
    // Twenty steps of 1/60 s make a third of a second, by which time the rate must have settled
    // near 60 and both texts must be written.
    engine->RunFrames(20);
    auto* overlay = debug._fpsUI->GetComponent<FPSDebugUI>();
    EXPECT_NEAR(overlay->Fps().CurrentFPS, 60.0f, 0.5f) << "the manual clock steps 1/60 s";
    EXPECT_NE(overlay->_fpsText->Value.find("FPS 60"), std::string::npos) << overlay->_fpsText->Value;
    EXPECT_NE(overlay->_memoryText->Value.find("MB used"), std::string::npos);
    EXPECT_EQ(overlay->_fpsLine->Points().size(), static_cast<std::size_t>(FPSDebugUI::LINES_POINTS_COUNT));
}
