/*
 * Starts the whole game on a damaged copy of its data and checks that it carries on. With one
 * broken level it must log that file once and play the next; with no usable level it must end in
 * the main menu. Each run gets its own copy, so the real data stays as it is, and AssetsDir must
 * point to it before Launch().
 */
#include "support/GameHarness.h"

#include "platform/engine/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Valid JSON that fails later than a syntax error would: here on the component type, below on the
// template.
constexpr const char* UNKNOWN_COMPONENT =
    R"({ "name": "Level 001", "objects": [ { "name": "X", "components": [ { "type": "NoSuchThing" } ] } ] })";
constexpr const char* MISSING_TEMPLATE =
    R"({ "name": "Level 001", "objects": [ { "name": "Player", "template": "player/NoSuchSkin" } ] })";

/// The shipped data copied to a temporary folder, for a test to break.
class ShippedCopy {
public:
    ShippedCopy() {
        std::filesystem::copy(SKEWER_DATA_DIR, _folder.Path(), std::filesystem::copy_options::recursive);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return _folder.Path(); }
    void Write(const std::string& relative, const std::string& text) const { _folder.Write(relative, text); }

private:
    Testing::TempFolder _folder;
};

// Counts lines that contain the text, so two mentions within one line count once.
long Mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

} // namespace

TEST(BrokenLevel, ABrokenLevelFileIsNamedOnceAndTheNextLevelIsPlayed) {
    for (const char* broken :
         {"{ \"name\": \"Level 001\", \"objects\": [", UNKNOWN_COMPONENT, MISSING_TEMPLATE}) {
        ShippedCopy data;
        data.Write("scenes/Level 001.json", broken);
        // Created before the launch so that errors logged during startup are captured as well.
        Testing::LogCapture log;
        Testing::GameHarness game;
        game.AssetsDir = data.Path();
        ASSERT_TRUE(game.Launch()) << game.Error();

        ASSERT_TRUE(game.RunUntil([&] { return game.SceneLoaded("Level 002"); }, 20s)) << broken;
        EXPECT_EQ(Mentions(log.Errors, "Level 001.json"), 1) << broken;
        // The error must be the only line of any kind that names the file.
        EXPECT_EQ(Mentions(log.Lines, "Level 001.json"), 1) << broken;
        EXPECT_EQ(game.StoredOnDisk()["Level"], 2) << broken;
    }
}

TEST(BrokenLevel, WhenNoLevelLoadsTheMainMenuShowsAndTheStoredLevelStays) {
    ShippedCopy data;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path() / "scenes")) {
        if (entry.path().filename().string().starts_with("Level ")) {
            // Replaces the file under its own name, so the level is still found but its content
            // does not parse.
            data.Write("scenes/" + entry.path().filename().string(), "not a scene");
        }
    }
    Testing::GameHarness game;
    game.AssetsDir = data.Path();
    ASSERT_TRUE(game.Launch()) << game.Error();

    ASSERT_TRUE(game.RunUntil([&] { return game.SceneLoaded("MainMenu"); }, 60s));
    EXPECT_EQ(game.ActiveScene(), "MainMenu");
    EXPECT_EQ(game.StoredOnDisk()["Level"], 1);
}
