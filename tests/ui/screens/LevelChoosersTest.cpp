// The two level choosers: the debug grid that jumps into a level, and the menu's panel of rows,
// whose buttons stay hidden until something sets them up.
#include "ScreensFixture.h"
#include "TestLevels.h"

#include "frame/EngineConstants.h"
#include "frame/ISceneService.h"
#include "persistence/LogCapture.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "ui/screens/LevelsPanelController.h"
#include "ui/screens/LevelsUI.h"

#include <fmt/format.h>

using namespace Platform;
using MenuUI::LevelLaunchButton;
using MenuUI::LevelsPanelController;
using MenuUI::LevelsRowController;
using Testing::ScreensTest;

namespace {

/// A scene service that writes down the loads it is asked for.
class RecordingScenes final : public ISceneService {
public:
    // Build indices in call order. Tests compare the whole list, so a second, unwanted load fails
    // them just as a wrong index does.
    std::vector<int> Loads;
    void BeginLoadScene(int buildIndex, bool init) override {
        // Checked here because Loads keeps the index alone; a load asked for with init false fails
        // the test that caused it.
        EXPECT_TRUE(init);
        Loads.push_back(buildIndex);
    }
    void UnloadCurrentScene() override {}
    // The co_return makes this a coroutine that ends at once: a caller can run the routine, but
    // nothing is loaded or recorded.
    Routine LoadScene(int, bool, bool) override { co_return; }
    [[nodiscard]] int BuildIndex() const override { return 0; }
    [[nodiscard]] int ActiveSceneBuildIndex() const override { return 0; }
    [[nodiscard]] bool IsRestart() const override { return false; }
};

/// The fixed scenes, then level scenes of these names.
std::vector<SceneEntry> BuildWith(const std::vector<std::string>& levelNames) {
    std::vector<SceneEntry> entries;
    // The fixed entries fill the indices below START_LEVEL_INDEX, so the first level name lands
    // exactly on it and level scene n, counted from 0, has build index START_LEVEL_INDEX + n.
    for (int i = 0; i < EngineConstants::START_LEVEL_INDEX; ++i) {
        entries.push_back({fmt::format("Fixed{}", i), fmt::format("scenes/Fixed{}.json", i)});
    }
    for (const std::string& name : levelNames) {
        entries.push_back({name, "scenes/" + name + ".json"});
    }
    return entries;
}

// Numbers start at 1 and are padded to three digits: a count of 3 gives "Level 001", "Level 002"
// and "Level 003".
std::vector<std::string> NumberedLevels(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back(fmt::format("Level {:03}", i));
    }
    return names;
}

} // namespace

// Puts a chooser into the loaded UI root with a recording scene service behind it. A test sets the
// build list, and the level order where it matters, before calling Build, because the chooser has
// its buttons or rows by the time Build returns.
class LevelChoosersTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        LoadRoot();
        Services::Register<ISceneService>(&scenes);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the service registry was given the address of a
        // member, so it has to let go before the fixture is destroyed.
        Services::Unregister<ISceneService>(&scenes);
        ScreensTest::TearDown();
    }

    // The inner lists hold level scene numbers counted from 0, and their concatenation is the
    // order of play. {{2, 0}, {1}} makes scene 2 level 1, scene 0 level 2 and scene 1 level 3.
    void UseOrder(std::vector<std::vector<int>> order) { levels.Use(*scene, std::move(order)); }
    template <typename T>
    T& Build(const std::string& name) {
        // The new screen becomes a child of the UI controller, so LoadRoot must have run first;
        // SetUp does that.
        auto made = Templates::Instantiate(name, &UIController::Instance->GetTransform());
        EXPECT_TRUE(made) << made.Error();
        // Gives the new screen a frame to do its start-up work before the test looks at it.
        engine->RunFrames(1);
        return *made.Value()->GetComponent<T>();
    }
    // Texts in the order of Buttons(), so comparing them checks the order of the buttons as well
    // as their number.
    static std::vector<std::string> Captions(const LevelsUI& chooser) {
        std::vector<std::string> captions;
        for (const auto& button : chooser.Buttons()) {
            captions.push_back(button->GetComponentInChildren<UI::Text>()->Value);
        }
        return captions;
    }

    RecordingScenes scenes;
    Testing::TestLevels levels;
};

TEST_F(LevelChoosersTest, TheDebugGridHasAButtonPerLevelSceneThatJumpsIntoIt) {
    engine->Scenes().SetBuildList(BuildWith(NumberedLevels(3)));
    UseOrder({{2, 0}, {1}});
    auto& chooser = Build<LevelsUI>("debug/LevelsUI");
    EXPECT_EQ(Captions(chooser), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_FALSE(chooser._originalButton->GetGameObject().ActiveSelf());

    // Without Init(true) the grid goes by scenes, not by the order: the button captioned 2 loads
    // level scene 1. The stored level is still that scene's place in the order, so caption 2
    // stores level 3.
    chooser.Buttons()[1]->Press();
    EXPECT_EQ(scenes.Loads, std::vector<int>{EngineConstants::START_LEVEL_INDEX + 1});
    EXPECT_EQ(Norvo::Storage::Storage::Data().Level, 3) << "scene 1 is the third level of the order";
}

TEST_F(LevelChoosersTest, TheConfiguredOrderGivesAButtonPerLevelOfIt) {
    engine->Scenes().SetBuildList(BuildWith(NumberedLevels(3)));
    UseOrder({{2, 0}, {1, 2}});
    auto& chooser = Build<LevelsUI>("debug/LevelsUI");
    // Switches the grid from scenes to the configured order. Scene 2 occurs twice in it and gets a
    // button each time, which makes four. The three buttons from Build are replaced, or seven
    // captions would be found.
    chooser.Init(true);
    EXPECT_EQ(Captions(chooser), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The first button now stands for the first entry of the order, scene 2. Going by scenes it
    // would have loaded scene 0 and stored level 2.
    chooser.Buttons()[0]->Press();
    EXPECT_EQ(scenes.Loads, std::vector<int>{EngineConstants::START_LEVEL_INDEX + 2});
    EXPECT_EQ(Norvo::Storage::Storage::Data().Level, 1);
}

TEST_F(LevelChoosersTest, AnySceneLoadHidesTheDebugGrid) {
    engine->Scenes().SetBuildList(BuildWith(NumberedLevels(2)));
    UseOrder({{0, 1}});
    auto& chooser = Build<LevelsUI>("debug/LevelsUI");
    // The event is raised by hand and no scene really loads, so it is the event itself that hides
    // the grid.
    ServicesEvents::SceneLoaded();
    EXPECT_FALSE(chooser.GetGameObject().ActiveSelf());
}

TEST_F(LevelChoosersTest, ThePanelBuildsARowPerFiveLevelScenesAndLeavesEveryButtonHidden) {
    engine->Scenes().SetBuildList(BuildWith(NumberedLevels(12)));
    auto& panel = Build<LevelsPanelController>("menu/LevelsPanel");
    // Twelve scenes at five a row round up to three rows. The last row has scenes for two buttons
    // only, yet it is built with all five like the others.
    ASSERT_EQ(panel.Rows().size(), 3u);
    for (const auto& row : panel.Rows()) {
        ASSERT_EQ(row->ButtonsCount(), 5);
        for (int i = 0; i < row->ButtonsCount(); ++i) {
            EXPECT_FALSE(row->Button(i)->GetGameObject().ActiveSelf());
        }
    }
}

TEST_F(LevelChoosersTest, AWronglyNamedLevelSceneIsLoggedAndUsesNoSlot) {
    std::vector<std::string> names = NumberedLevels(5);
    // Placed third, between two good names, so the panel has to step over it and carry on. If it
    // took a slot, the six scenes would need a second row.
    names.insert(names.begin() + 2, "LevelBonus");
    engine->Scenes().SetBuildList(BuildWith(names));
    // Has to exist before Build, since the error is logged while the panel is being built.
    LogCapture log;
    auto& panel = Build<LevelsPanelController>("menu/LevelsPanel");
    EXPECT_EQ(panel.Rows().size(), 1u) << "five good names fill one row";
    EXPECT_EQ(log.Count("Error: Wrong level scene name: LevelBonus"), 1);
}

TEST_F(LevelChoosersTest, ARowIgnoresSlotsOutsideIt) {
    engine->Scenes().SetBuildList(BuildWith(NumberedLevels(1)));
    auto& panel = Build<LevelsPanelController>("menu/LevelsPanel");
    LevelsRowController& row = *panel.Rows().front();
    // Valid slots run from 0 to ButtonsCount() - 1, so these calls use the nearest invalid slot on
    // either side. They must change nothing and must not fail.
    row.ShowButton(-1, 1, true, true, glm::vec4(1.0f));
    row.ShowButton(row.ButtonsCount(), 1, true, true, glm::vec4(1.0f));
    row.HideButton(row.ButtonsCount());
    for (int i = 0; i < row.ButtonsCount(); ++i) {
        EXPECT_FALSE(row.Button(i)->GetGameObject().ActiveSelf());
    }
    // Shows that a valid slot does appear; without this the loop above would also pass for a row
    // that could show nothing at all.
    row.ShowButton(0, 7, false, true, glm::vec4(1.0f));
    EXPECT_TRUE(row.Button(0)->GetGameObject().ActiveSelf());
}

TEST_F(LevelChoosersTest, AButtonIsCompletedOpenOrLockedAndOnlyALockedOneIgnoresClicks) {
    engine->Scenes().SetBuildList(BuildWith(NumberedLevels(1)));
    auto& panel = Build<LevelsPanelController>("menu/LevelsPanel");
    LevelsRowController& row = *panel.Rows().front();
    const UISettings& colours = Configs::UI.Get();
    const glm::vec4 completedColour(0.1f, 0.2f, 0.3f, 1.0f);
    struct Case {
        bool completed;
        bool previousComplete;
        glm::vec4 back;
        bool opens;
    };
    // A completed level opens even when the one before it is not complete, as the first case has
    // it. Its back colour is the caller's argument, while the open and locked colours come from
    // the settings. The three cases reuse one button, so ShowButton must also undo the state left
    // by the case before.
    for (const Case c : {Case{true, false, completedColour, true},
                         {false, true, colours.LevelButtonActiveColor, true},
                         {false, false, colours.ButtonOffColor, false}}) {
        row.ShowButton(0, 4, c.completed, c.previousComplete, completedColour);
        LevelLaunchButton& button = *row.Button(0);
        // The row is given the level number counted from 1; the button keeps the index counted
        // from 0 and displays the number, so 4 is stored as 3.
        EXPECT_EQ(button.LevelIndex(), 3);
        EXPECT_EQ(button.LevelTextIncomplete->Value, "4");
        EXPECT_EQ(button.CompleteWithoutStars->ActiveSelf(), c.completed);
        EXPECT_EQ(button.Incomplete->ActiveSelf(), !c.completed);
        EXPECT_EQ(button.ButtonBack->Color, c.back);
        // The record runs on across cases, so it is emptied to count this press alone.
        game.Calls.clear();
        button.GetComponent<UI::Button>()->Press();
        EXPECT_EQ(game.Calls.size(), c.opens ? 1u : 0u) << c.completed << c.previousComplete;
    }
}
