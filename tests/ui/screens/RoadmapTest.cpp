// The roadmap on the shipped victory screen: markers, checks and icons for the first, a middle and
// the last stage, the check of the stage just won a second later, the finished panel, the line
// through the markers and the bar towards the next location.
#include "ScreensFixture.h"
#include "TestLevels.h"

#include "support/Shown.h"
#include "ui/screens/RoadmapUI.h"
#include "ui/screens/VictoryUI.h"

using namespace Platform;
using Testing::ScreensTest;
using Testing::Shown;

namespace {

/// A game service whose episode the test sets.
class EpisodeGame final : public Testing::FakeGameService {
public:
    // Handed out by reference, so a test changes what the screens read by assigning to it.
    EpisodeInfo Episode;
    [[nodiscard]] const EpisodeInfo& GetEpisodeInfo() const override { return Episode; }
};

// Sorted by level. The button and the boss give stages 2 and 4 their icons, while the locations at
// 5 and 9 are the ends the bar runs towards; a location leaves its stage with a plain number.
const std::vector<LevelEvent> EVENTS = {{2, LevelEventType::Mechanic, "Button"},
                                        {4, LevelEventType::Boss, ""},
                                        {5, LevelEventType::Location, "Bedroom"},
                                        {9, LevelEventType::Location, "Garage"}};

} // namespace

// Stands an episode game in for the fixture's recording one, since the roadmap's markers and bar
// depend on the episode a test chooses.
class RoadmapTest : public ScreensTest {
protected:
    // The services are swapped before the root is built, so that the screens meet the episode game
    // from their first frame on.
    void SetUp() override {
        ScreensTest::SetUp();
        Services::Unregister<IGameService>(&game);
        Services::Register<IGameService>(&episodeGame);
        LoadRoot();
        levels.Use(*scene, {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}}, EVENTS);
    }
    // The recording game goes back in before the base teardown, which unregisters that one.
    void TearDown() override {
        Services::Unregister<IGameService>(&episodeGame);
        Services::Register<IGameService>(&game);
        ScreensTest::TearDown();
    }

    /// The victory screen of a won stage, with its roadmap just shown.
    RoadmapUI& ShowStage(int episodeLevel, int stageIndex, int stageCount, int episodeIndex = 0) {
        // Filled in before the screen opens, so the episode is in place when the victory screen
        // and its roadmap are shown. The marker at index i stands for level episodeLevel + i, and
        // the won level is episodeLevel + stageIndex: 1 and 1 mean level 2.
        episodeGame.Episode = {.EpisodeLevel = episodeLevel,
                               .EpisodeIndex = episodeIndex,
                               .EpisodeLength = stageCount,
                               .StageIndex = stageIndex,
                               .StageCount = stageCount};
        VictoryUI& victory = Open<VictoryUI>();
        // A stage count of -1 means there are no episodes, and the panel is then told so with
        // false.
        victory.ShowWinPanel(stageCount >= 0);
        auto* roadmap = victory.GetComponentInChildren<RoadmapUI>(true);
        EXPECT_NE(roadmap, nullptr);
        engine->RunFrames(1);
        return *roadmap;
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product that
    // lands just under a whole number does not lose one: 0.9 s gives 54 frames.
    void RunSeconds(double seconds) { engine->RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Per shown marker: "3" for a number, "icon", "icon new" or "boss", and "+" when checked.
    static std::vector<std::string> Markers(RoadmapUI& roadmap) {
        std::vector<std::string> marks;
        for (RoadmapItemUI* item : roadmap.Items()) {
            if (!Shown(item)) {
                continue;
            }
            std::string mark;
            // The number is looked at first, then the icon. A checked number stage shows neither
            // and so reads "+", while a checked icon stage keeps its icon and reads "icon+".
            if (Shown(item->_textMesh.Get())) {
                mark = item->_textMesh->Value;
            } else if (Shown(item->_icon.Get())) {
                // The boss is told from other events only by its image, which has to be the very
                // one the roadmap holds.
                mark = item->_icon->SourceImage == roadmap._boosIcon ? "boss" : "icon";
                mark += Shown(item->_new.Get()) ? " new" : "";
            }
            marks.push_back(mark + (item->IsChecked() ? "+" : ""));
        }
        return marks;
    }

    EpisodeGame episodeGame;
    Testing::TestLevels levels;
};

// Levels 1 to 4 with the first just won. Looking at 0.9 s and again at 1.1 s brackets the
// one-second delay of the check from both sides.
TEST_F(RoadmapTest, TheFirstStageShowsNumbersAndIconsAndItsCheckASecondLater) {
    RoadmapUI& roadmap = ShowStage(1, 0, 4);
    EXPECT_EQ(Markers(roadmap), (std::vector<std::string>{"1", "icon new", "3", "boss"}));
    EXPECT_EQ(roadmap.Items()[2]->_back->Color, glm::vec4(0x4A, 0x4E, 0x69, 0xFF) / 255.0f)
        << "its own colour";
    RunSeconds(0.9);
    EXPECT_FALSE(roadmap.Items()[0]->IsChecked());
    RunSeconds(0.2);
    EXPECT_EQ(Markers(roadmap), (std::vector<std::string>{"+", "icon new", "3", "boss"}));
}

// Stage index 2 of levels 1 to 5: the two stages before it are checked from the start, and the
// button's icon is no longer new. The won stage keeps its "3" until the second has passed. Level 5
// is a location and still shows its number.
TEST_F(RoadmapTest, AMiddleStageChecksThePassedStagesAtOnce) {
    RoadmapUI& roadmap = ShowStage(1, 2, 5);
    EXPECT_EQ(Markers(roadmap), (std::vector<std::string>{"+", "icon+", "3", "boss", "5"}));
    RunSeconds(1.1);
    EXPECT_EQ(Markers(roadmap), (std::vector<std::string>{"+", "icon+", "+", "boss", "5"}));
    EXPECT_FALSE(Shown(roadmap._finish.Get()));
}

// Checks at 3.9 s and 4.1 s bracket the four seconds. The line must be emptied together with the
// hidden markers, or it would stay drawn behind the panel. The episode index counts from zero, so
// index 1 reads as episode 2.
TEST_F(RoadmapTest, TheLastStageGivesWayToTheFinishedPanelFourSecondsLater) {
    RoadmapUI& roadmap = ShowStage(5, 3, 4, 1);
    RunSeconds(3.9);
    EXPECT_FALSE(Shown(roadmap._finish.Get()));
    EXPECT_EQ(roadmap.LinePoints().size(), 4u);
    RunSeconds(0.2);
    EXPECT_TRUE(Shown(roadmap._finish.Get()));
    EXPECT_FALSE(Shown(roadmap._container.Get()));
    EXPECT_TRUE(roadmap.LinePoints().empty());
    EXPECT_EQ(roadmap._finish->GetComponentInChildren<UI::Text>()->Value, "EPISODE 2 ✔");
}

TEST_F(RoadmapTest, WithoutEpisodesNoMarkerAndNoLinePointIsShown) {
    RoadmapUI& roadmap = ShowStage(3, -1, -1);
    roadmap.GetGameObject().SetActive(true); // shown anyway: it must stay empty
    RunSeconds(0.1);
    EXPECT_TRUE(Markers(roadmap).empty());
    EXPECT_TRUE(roadmap.LinePoints().empty());
}

// Points are measured from the middle of the line element, so centred markers give first and last
// x values that differ only in sign. With the last one below 1, the first is then above -1 too.
TEST_F(RoadmapTest, TheLineRunsThroughTheMarkerCentresFromLeftToRight) {
    RoadmapUI& roadmap = ShowStage(1, 1, 4);
    RunSeconds(0.1);
    const auto& points = roadmap.LinePoints();
    ASSERT_EQ(points.size(), 4u);
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].x, points[i - 1].x);
        EXPECT_NEAR(points[i].y, 0.0f, 1e-3f);
    }
    EXPECT_NEAR(points.front().x, -points.back().x, 1e-3f) << "the markers sit centred";
    EXPECT_GT(points.back().x, 0.0f);
    EXPECT_LT(points.back().x, 1.0f) << "inside the line element";
}

// Below the first location the bar counts from level 0, so level 2 of 5 starts at 2/5 = 40% and
// ends at 3/5 = 60%. The bar has to be fully in by 2.6 s and filled 1.1 s after that.
TEST_F(RoadmapTest, TheBarSlidesInAndFillsByOneLevel) {
    RoadmapUI& roadmap = ShowStage(1, 1, 4); // level 2 won; locations at 5 and 9
    EXPECT_TRUE(Shown(roadmap._bar.Get()));
    EXPECT_FLOAT_EQ(roadmap._bar->AnchoredPosition.y, RoadmapUI::BAR_HIDDEN_Y);
    EXPECT_EQ(roadmap._barProgressTextMesh->Value, "40%");
    RunSeconds(1.5 + 1.1);
    EXPECT_FLOAT_EQ(roadmap._bar->AnchoredPosition.y, 0.0f);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(roadmap._barFillImage->FillAmount, 0.6f);
    EXPECT_EQ(roadmap._barProgressTextMesh->Value, "60%");
}

// The won level is 9 + 3 = 12, past the last location at 9, so there is nothing left to fill
// towards.
TEST_F(RoadmapTest, WithoutALocationAboveTheWonLevelTheBarIsHidden) {
    RoadmapUI& roadmap = ShowStage(9, 3, 4);
    EXPECT_FALSE(Shown(roadmap._bar.Get()));
}

// Start and end are (won - previous) / (next - previous) and the same for one level more: 14
// between 10 and 20 gives 0.4 to 0.5. Before the first location the previous one counts as 0.
// Winning a location's own level starts the next stretch, so 10 gives 0 to 0.1, and 20 has no
// range.
TEST(RoadmapBar, RangeRunsFromThePreviousLocationToTheNext) {
    const std::vector<LevelEvent> locations = {{10, LevelEventType::Location, "Bedroom"},
                                               {20, LevelEventType::Location, "Garage"}};
    struct Case {
        int won;
        std::optional<glm::vec2> range;
    };
    for (const auto& [won, range] :
         {Case{14, glm::vec2(0.4f, 0.5f)}, Case{9, glm::vec2(0.9f, 1.0f)}, Case{10, glm::vec2(0.0f, 0.1f)},
          Case{1, glm::vec2(0.1f, 0.2f)}, Case{20, std::nullopt}, Case{25, std::nullopt}}) {
        const auto found = RoadmapUI::BarRange(locations, won);
        // Has to stop the test on a mismatch, because the lines below dereference the found range.
        ASSERT_EQ(found.has_value(), range.has_value()) << won;
        if (range) {
            EXPECT_NEAR(found->x, range->x, 1e-6f) << won;
            EXPECT_NEAR(found->y, range->y, 1e-6f) << won;
        }
    }
}

// 0.999 tells truncation from rounding, which would show 100% before the bar is full. No frames
// run between setting and reading, so the bar's own animation cannot overwrite the value.
TEST_F(RoadmapTest, ThePercentageIsTruncated) {
    RoadmapUI& roadmap = ShowStage(1, 1, 4);
    for (const auto& [progress, text] :
         {std::pair{0.999f, "99%"}, {0.4f, "40%"}, {0.0f, "0%"}, {1.0f, "100%"}}) {
        roadmap.SetBarProgress(progress);
        EXPECT_EQ(roadmap._barProgressTextMesh->Value, text);
    }
}
