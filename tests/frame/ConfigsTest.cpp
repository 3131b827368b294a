/*
 * Checks how settings are read from JSON files into typed objects and shared between their users.
 * The fixture writes a settings file, and the first Get() on a container then loads it, logging
 * what it cannot use and keeping defaults in its place. The containers are static and keep what
 * they loaded, so tests reset them to make a new file count. The last test reads the shipped files
 * instead and expects no log line at all.
 */
#include "frame/Configs.h"
#include "frame/DataUtils.h"

#include "platform/engine/EngineFixture.h"
#include "platform/engine/Resources.h"

#include <algorithm>

namespace {

class ConfigsTest : public Testing::EngineTest {
protected:
    // Reset on both sides of a test, so it neither sees settings loaded earlier nor leaves its own
    // behind.
    void SetUp() override {
        EngineTest::SetUp();
        Configs::ResetAll();
    }
    void TearDown() override {
        Configs::ResetAll();
        EngineTest::TearDown();
    }
    // Clearing the asset cache makes the next load read the new text. A container that has already
    // loaded keeps its object until it is reset as well.
    void WriteSettings(const std::string& text) {
        data.Write("config/GameSettings.json", text);
        engine->Assets().ClearCache();
    }
    /// Whether some captured line contains every one of the parts.
    static bool Logged(const Testing::LogCapture& capture, std::initializer_list<std::string> parts) {
        return std::any_of(capture.Lines.begin(), capture.Lines.end(), [&](const std::string& line) {
            return std::all_of(parts.begin(), parts.end(),
                               [&](const std::string& part) { return line.find(part) != std::string::npos; });
        });
    }
};

} // namespace

TEST_F(ConfigsTest, FirstGetLoadsAndLaterGetsKeepTheSameAsset) {
    WriteSettings(R"({"MaxForcePower": 450, "IsDebug": true})");
    GameSettings& first = Configs::Game.Get();
    EXPECT_EQ(first.MaxForcePower, 450.0f);
    EXPECT_TRUE(first.IsDebug);

    // The file now says 1, but the container still holds the object with 450. Only the Reset()
    // below makes it load again.
    WriteSettings(R"({"MaxForcePower": 1})");
    GameSettings& second = Configs::Game.Get();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.MaxForcePower, 450.0f);

    Configs::Game.Reset();
    EXPECT_EQ(Configs::Game.Get().MaxForcePower, 1.0f);
}

TEST_F(ConfigsTest, ContainersShareTheAssetUnlessTheyCopyIt) {
    WriteSettings(R"({"LoopLevelsAfter": 12})");
    ConfigContainer<GameSettings> shared("GameSettings");
    // The second argument asks for a private copy: writing 99 through copyA leaves the shared
    // object and copyB at 12.
    ConfigContainer<GameSettings> copyA("GameSettings", true);
    ConfigContainer<GameSettings> copyB("GameSettings", true);

    EXPECT_EQ(&shared.Get(), &Configs::Game.Get());
    copyA.Get().LoopLevelsAfter = 99;
    EXPECT_EQ(shared.Get().LoopLevelsAfter, 12);
    EXPECT_EQ(copyB.Get().LoopLevelsAfter, 12);
    EXPECT_NE(&copyA.Get(), &copyB.Get());
}

// Each case breaks one field, by type, length or range. The log must name the file and the field,
// and the checked settings must equal those of a default object. One bad element empties the whole
// list of weights, while a bad entry among the mechanics stays in the list as None.
TEST_F(ConfigsTest, BadValuesAreLoggedWithFileAndFieldAndKeepTheirDefaults) {
    struct Case {
        std::string json;
        std::string field;
    };
    const GameSettings defaults;
    // Nested values are reported by their path: a dot leads into an object and brackets give the
    // position in a list, counted from 0. "Laser" is the second entry and so appears as
    // UnlockMechanics[1].Type.
    for (const Case& c :
         {Case{R"({"MaxSwipeDistance": "far"})", "MaxSwipeDistance"},
          Case{R"({"AddCoinsRewardAmount": 2.5})", "AddCoinsRewardAmount"},
          Case{R"({"IsDebug": 1})", "IsDebug"}, Case{R"({"ForkWinPosition": [1, 2]})", "ForkWinPosition"},
          Case{R"({"NoRotationWeights": [1, "x", 0.2]})", "NoRotationWeights"},
          Case{R"({"ChangeColorSchemeAfter": 0})", "ChangeColorSchemeAfter"},
          Case{R"({"Audio_Coins": {"volume": 3}})", "Audio_Coins.volume"},
          Case{R"({"UnlockMechanics": [{"Type": "Fan"}, {"Type": "Laser"}]})", "UnlockMechanics[1].Type"}}) {
        Configs::Game.Reset();
        WriteSettings(c.json);
        // The capture must exist before Get(), since the file is read and its faults are logged
        // inside that call.
        Testing::LogCapture capture;
        const GameSettings& settings = Configs::Game.Get();
        EXPECT_TRUE(Logged(capture, {"config/GameSettings.json", "\"" + c.field + "\""})) << c.json;
        EXPECT_EQ(settings.MaxSwipeDistance, defaults.MaxSwipeDistance) << c.json;
        EXPECT_EQ(settings.AddCoinsRewardAmount, defaults.AddCoinsRewardAmount) << c.json;
        EXPECT_EQ(settings.IsDebug, defaults.IsDebug) << c.json;
        EXPECT_EQ(settings.ForkWinPosition, defaults.ForkWinPosition) << c.json;
        EXPECT_TRUE(settings.NoRotationWeights.empty()) << c.json;
        EXPECT_EQ(settings.ChangeColorSchemeAfter, defaults.ChangeColorSchemeAfter) << c.json;
        EXPECT_EQ(settings.Audio_Coins.volume, 1.0f) << c.json;
    }
    // The good entry beside a bad one still counts.
    const auto& mechanics = Configs::Game.Get().UnlockMechanics;
    ASSERT_EQ(mechanics.size(), 2u);
    EXPECT_EQ(mechanics[0].Type, MechanicType::Fan);
    EXPECT_EQ(mechanics[1].Type, MechanicType::None);
}

TEST_F(ConfigsTest, MissingOrBrokenFilesGiveTheDefaultsWithALogLine) {
    struct Case {
        const char* text; ///< Null: no file at all.
        const char* logged;
    };
    // The case without a file must come first, because the later ones write the file and nothing
    // removes it in between.
    for (const Case& c : {Case{nullptr, "config/GameSettings"}, Case{"{\"MaxForcePower\": ", "GameSettings"},
                          Case{"[1, 2]", "expected an object"}}) {
        Configs::Game.Reset();
        if (c.text != nullptr) {
            WriteSettings(c.text);
        }
        Testing::LogCapture capture;
        EXPECT_EQ(Configs::Game.Get().MaxForcePower, 300.0f);
        EXPECT_EQ(Configs::Game.Get().LoopLevelsAfter, 50);
        // Fatal, because the next check reads the first error and needs the list to have one.
        ASSERT_FALSE(capture.Errors.empty()) << (c.text ? c.text : "no file");
        EXPECT_NE(capture.Errors.front().find(c.logged), std::string::npos) << capture.Errors.front();
    }
}

TEST_F(ConfigsTest, UnknownFieldsAreReportedAndMissingAssetsLeftEmpty) {
    // Only this template is written, so the reference to it is kept, while the one to
    // effects/Nowhere is logged and left empty.
    data.Write("templates/effects/Confetti.json", R"({"name": "Confetti"})");
    WriteSettings(R"({"MaxForcePowr": 1, "ConfettiEffect": "effects/Confetti",
                      "BossEffect2DTemplate": "effects/Nowhere", "EuropeanFont": "fonts/none.ttf"})");
    Testing::LogCapture capture;
    const GameSettings& settings = Configs::Game.Get();
    EXPECT_TRUE(Logged(capture, {"\"MaxForcePowr\"", "not a setting"}));
    EXPECT_EQ(settings.ConfettiEffect.Name, "effects/Confetti");
    EXPECT_TRUE(settings.BossEffect2DTemplate.Empty());
    EXPECT_TRUE(Logged(capture, {"\"BossEffect2DTemplate\"", "effects/Nowhere"}));
    EXPECT_TRUE(settings.EuropeanFont.Empty());
}

TEST_F(ConfigsTest, UISettingsReadColoursAsHexOrArrays) {
    data.Write("config/UIConfig.json", R"({"ButtonOnColor": "#FF000080", "ButtonOffColor": [0, 0.5, 1, 1],
                                          "LevelButtonActiveColor": "#12"})");
    Testing::LogCapture capture;
    const UISettings& ui = Configs::UI.Get();
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5. The text "#12" is too
    // short for a colour, so that field keeps its zero default and is logged.
    EXPECT_EQ(ui.ButtonOnColor, glm::vec4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(ui.ButtonOffColor, glm::vec4(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(ui.LevelButtonActiveColor, glm::vec4(0.0f));
    EXPECT_TRUE(Logged(capture, {"config/UIConfig.json", "\"LevelButtonActiveColor\""}));
}

TEST_F(ConfigsTest, NestedEffectsStopAtTheDepthLimit) {
    std::string effect = R"({"Active": false})";
    // Wraps the innermost effect two levels deeper than the limit, so the test still exceeds it if
    // MAX_DEPTH changes.
    for (int i = 0; i < ConfigReader::MAX_DEPTH + 2; ++i) {
        effect = R"({"Children": [)" + effect + "]}";
    }
    WriteSettings(R"({"SausageTouch": )" + effect + "}");
    Testing::LogCapture capture;
    EXPECT_NO_FATAL_FAILURE((void)Configs::Game.Get());
    EXPECT_TRUE(Logged(capture, {"SausageTouch", "nested at most"}));
}

TEST(ShippedConfigs, LoadWithoutComplaintsAndCoverTheBody) {
    Platform::Engine engine; // the shipped data folder
    // This test does not use the fixture, so it drops settings loaded earlier itself; otherwise
    // Get() could return them without reading the shipped files.
    Configs::ResetAll();
    Testing::LogCapture capture;
    const GameSettings& game = Configs::Game.Get();
    const UISettings& ui = Configs::UI.Get();
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(capture.Lines.empty()) << capture.Lines.front();

    constexpr size_t BODY_PARTS = 7;
    // More weights than body parts are allowed, fewer are not.
    EXPECT_GE(game.NoRotationWeights.size(), BODY_PARTS);
    EXPECT_GE(game.MaxRotationWeights.size(), BODY_PARTS);
    EXPECT_GT(game.ChangeColorSchemeAfter, 0);
    for (LocationType location : {LocationType::Bedroom, LocationType::Garage, LocationType::Kidsroom}) {
        EXPECT_NE(DataUtils::GetLocationDataByType(game.UnlockLocations, location), nullptr);
    }
    EXPECT_NE(DataUtils::GetMechanicDataByType(game.UnlockMechanics, MechanicType::Button), nullptr);
    EXPECT_NE(ui.ButtonOnColor, ui.ButtonOffColor);
    Configs::ResetAll();
}
