// The screens inside whole headless launches of the game: the tutorial hand of the first levels, the
// shop-button tutorial's levels played to victory, a failed multiplier advert, and the victory pose
// each level shows before the victory panel covers it.
#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "app/Solution.h"
#include "frame/EngineConstants.h"
#include "frame/IGameService.h"
#include "frame/IUIController.h"
#include "frame/Services.h"
#include "persistence/LogCapture.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/ui/CanvasGroup.h"
#include "play/TutorialController.h"
#include "player/PlayerController.h"
#include "support/GameScene.h"
#include "support/LevelLaunch.h"
#include "support/TempFolder.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/VictoryUI.h"

#include <algorithm>
#include <fstream>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Parsing is told not to throw: a missing or malformed file gives a discarded value, which is not
// an object, so the caller has to check what it gets.
nlohmann::json ReadData(const std::string& name) {
    std::ifstream file(std::string(SKEWER_DATA_DIR) + "/" + name);
    return nlohmann::json::parse(file, nullptr, false);
}

using Testing::Screen;

/// One headless launch at a stored level, optionally with remote texts of its own, played on to
/// its start.
class Launch : public Testing::LevelLaunch {
public:
    // Asks the base class once whether the level started and keeps the answer, so the Started()
    // below can be read repeatedly without running the launch again.
    explicit Launch(int level, const std::filesystem::path& remote = {})
        : LevelLaunch(level, remote), _started(LevelLaunch::Started()) {}

    [[nodiscard]] bool Started() const { return _started; }
    /// Frames with the queued touches until the condition holds; false when seconds pass first.
    bool PlayUntil(const std::function<bool()>& condition, double seconds) {
        // The condition is tested before each frame and once more after the last, so one that
        // comes true in the final frame still counts. With 0 seconds no frame is played and the
        // condition is simply read.
        for (double played = 0.0; played < seconds; played += Skewer::LevelPlay::FRAME_SECONDS) {
            if (condition()) {
                return true;
            }
            Play().Frame();
        }
        return condition();
    }
    /// Queues the stored solution of the level that started; its budget, or 0 without one.
    double QueueSolution() {
        // Solutions are filed under the scene's name, not the level number, so the level must have
        // started before this is called.
        auto solution = Skewer::Solution::Parse(ReadData("solutions/" + Play().Scene() + ".json"));
        EXPECT_TRUE(solution) << Play().Scene() << ": " << solution.Error();
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and a budget of 0 is returned. No swipe has been queued by then.
        if (!solution) {
            return 0.0;
        }
        for (const Skewer::SolutionSwipe& swipe : solution->Swipes) {
            Play().Add(swipe);
        }
        return solution->VictoryWithin;
    }

    /// Plays the stored solution to victory; the victory screen once it takes presses, or null.
    VictoryUI* WinWithSolution() {
        const double budget = QueueSolution();
        // Victory has to come within the budget stored with the solution; any other outcome is
        // recorded as a failure and gives null, so callers must check the pointer before using it.
        if (Play().PlayUntil(budget) != Skewer::LevelPlay::Outcome::Victory) {
            ADD_FAILURE() << Play().Scene() << " was not won from its solution";
            return nullptr;
        }
        VictoryUI* victory = Screen<VictoryUI>();
        // Victory is reported before the panel can be used, so up to three more seconds are played
        // until its continue button takes presses. The null test comes first because the condition
        // dereferences the screen.
        if (victory == nullptr || !RunUntil([&] { return victory->ContinueButton->IsInteractable(); }, 3.0)) {
            ADD_FAILURE() << "no victory screen";
            return nullptr;
        }
        return victory;
    }

private:
    bool _started = false;
};

// Searches the scenes of the engine now running, so a Launch must be alive. Null means that the
// level has no hand, which is a valid answer for some levels.
TutorialController* HandInLevel() {
    return Platform::Engine::Current()->Scenes().FindObjectOfType<TutorialController>();
}

} // namespace

TEST(TutorialHandInLevels, TheFirstLevelShowsTheHandUntilTheFirstSwipe) {
    Launch launch(1);
    ASSERT_TRUE(launch.Started());
    TutorialController* hand = HandInLevel();
    ASSERT_NE(hand, nullptr) << "level 1 teaches the flick";
    EXPECT_TRUE(hand->GetGameObject().ActiveInHierarchy());
    // Queued only after the hand was seen active, because the first swipe of the solution is what
    // hides it. The hand object is switched off, and the pointer is still read afterwards.
    launch.QueueSolution();
    ASSERT_TRUE(launch.PlayUntil([&] { return !hand->GetGameObject().ActiveInHierarchy(); }, 3.0))
        << "the first swipe takes the hand away";
}

TEST(TutorialHandInLevels, ALevelWithNothingNewToTeachHasNoHand) {
    Launch launch(2);
    ASSERT_TRUE(launch.Started());
    EXPECT_EQ(HandInLevel(), nullptr);
}

TEST(ShopTutorialRoad, LevelsWhereTheShopTutorialStartsAreStillWon) {
    // The shipped remote starts it at level 15; a remote may start it at level 1.
    Testing::TempFolder remote;
    nlohmann::json config = ReadData("remote/RemoteConfigData.json");
    ASSERT_TRUE(config.is_object());
    // Just this key changes, so the level 5 launch otherwise runs on the shipped remote settings.
    config["ShowShopButtonAfterLevel"] = 1;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before a launch reads it.
    std::ofstream(remote.Path() / "RemoteConfigData.json") << config.dump();
    struct Case {
        int level;
        std::filesystem::path remote;
    };
    // An empty path launches without remote texts of its own, so level 15 runs on the shipped
    // threshold and level 5 on the lowered one.
    for (const Case& c : {Case{15, {}}, Case{5, remote.Path()}}) {
        // Made inside the loop so that one launch is gone before the next begins; the engine and
        // the screens are reached through globals.
        Launch launch(c.level, c.remote);
        ASSERT_TRUE(launch.Started()) << c.level;
        GameUI* hud = Screen<GameUI>();
        ASSERT_NE(hud, nullptr);
        EXPECT_FALSE(hud->_tintImage->Enabled()) << c.level << ": no shop to lead into yet";
        const double budget = launch.QueueSolution();
        EXPECT_EQ(launch.Play().PlayUntil(budget), Skewer::LevelPlay::Outcome::Victory)
            << "level " << c.level << " (" << launch.Play().Scene() << ")";
    }
}

TEST(FailedAdverts, AFailedMultiplierAdvertSaysSoAndContinueStillGoesOn) {
    Launch launch(1);
    ASSERT_TRUE(launch.Started());
    // Advert modes and the message box belong to the local channel, so the cast gives null, and
    // the test stops, if another channel is current.
    auto* channel = dynamic_cast<Platform::LocalChannelSdk*>(Platform::ChannelSdk::Current());
    ASSERT_NE(channel, nullptr);
    // Set before the level is won, so the failure is in place by the time the button asks for an
    // advert.
    channel->SetAdMode(Platform::AdMode::Fail);
    VictoryUI* victory = launch.WinWithSolution();
    ASSERT_NE(victory, nullptr);

    launch.Play().Tap(*victory->MultiplieCoinsButton);
    ASSERT_TRUE(launch.RunUntil([&] { return channel->Message().IsShown(); }, 2.0))
        << "the player hears that there is no advert";
    EXPECT_EQ(channel->Message().Text(), Platform::LocalChannelSdk::NO_ADVERT_TEXT);
    EXPECT_TRUE(victory->GetGameObject().ActiveInHierarchy()) << "nothing was granted; the screen stays";

    // A failed advert must not block the way on: the ordinary continue button still leads out of
    // the screen, and level 2 shows that the win was counted.
    ASSERT_TRUE(launch.Play().ContinueFromVictory(20.0));
    EXPECT_EQ(launch.Play().Level(), 2);
}

TEST(SeeTheLevel, TheWonLevelShowsWithTheSausageOnTheForkAndTheWayBack) {
    Launch launch(1);
    ASSERT_TRUE(launch.Started());
    VictoryUI* victory = launch.WinWithSolution();
    ASSERT_NE(victory, nullptr);

    // This button does not leave the level. It swaps the panel for a view of the won scene, with
    // test2 shown and the backdrop off, until the back button brings test1 again.
    launch.Play().Tap(*victory->ContinueOneBtn);
    // A condition that is never true makes RunUntil play out its whole time, here half a second
    // for the view to change. The result is false by design and is ignored.
    launch.RunUntil([] { return false; }, 0.5);
    EXPECT_TRUE(victory->test2->ActiveInHierarchy());
    EXPECT_FALSE(victory->_backdrop->Enabled());
    Platform::GameObject* fork = Platform::GameObject::Find("Fork");
    ASSERT_NE(fork, nullptr);
    EXPECT_TRUE(fork->ActiveInHierarchy()) << "the sausage stays on the fork it won on";

    launch.Play().Tap(*victory->_backToPanelButton);
    launch.RunUntil([] { return false; }, 0.2);
    EXPECT_TRUE(victory->test1->ActiveInHierarchy());
    ASSERT_TRUE(launch.Play().ContinueFromVictory(20.0));
    EXPECT_EQ(launch.Play().Level(), 2);
}

TEST(ScreenWiring, EveryControlOfABuiltScreenIsWiredAndScreensToComeAreNoWarning) {
    // Created before the launch, because the wiring messages are written while the game starts.
    LogCapture log;
    Launch launch(1);
    ASSERT_TRUE(launch.Started());
    EXPECT_EQ(log.Count("Warning: game service: no control "), 0);
    // A control whose screen does not exist yet is reported as a plain log line, at least once,
    // instead of a warning.
    EXPECT_GE(log.Count("Log: game service: ShopUI.ShopCloseButton waits for its screen"), 1);
}

TEST(VictoryPose, EveryLevelShowsTheSkeweredSausageAboveTheTableBeforeThePanel) {
    int levels = 0;
    {
        // This launch serves only to read the length of the build list, and the block ends it
        // before the loop makes its own. With a start index of 4, a list of 10 scenes would mean 6
        // levels.
        Launch first(1);
        ASSERT_TRUE(first.Started());
        levels = Platform::Engine::Current()->Scenes().SceneCountInBuildSettings() -
                 EngineConstants::START_LEVEL_INDEX;
    }
    // With no levels the loop below would run zero times and the test would pass without checking
    // anything.
    ASSERT_GT(levels, 0);
    for (int level = 1; level <= levels; ++level) {
        Launch launch(level);
        ASSERT_TRUE(launch.Started()) << level;
        // Both objects are looked up before the win, while the level is in play. The content is
        // inactive during the pose, but the pointer found here can still be asked about it.
        Platform::GameObject* content = Platform::GameObject::Find("LevelObjects");
        Platform::GameObject* table = Platform::GameObject::Find("Table");
        ASSERT_NE(content, nullptr) << "level " << level << " keeps its own content under one root";
        ASSERT_NE(table, nullptr) << level;
        // The pose hides the content and keeps the table, which could not both hold if the table
        // were a child of the content.
        ASSERT_FALSE(table->GetTransform().IsChildOf(content->GetTransform())) << level;
        const Platform::Transform& top = table->GetTransform();
        // The table's position is its centre and its mesh is taken as one unit high, so the upper
        // face is half the y scale above. A centre at 1.0 with a scale of 0.2 puts it at 1.1.
        const float tableTop = top.Position().y + 0.5f * top.LocalScale().y;
        const double budget = launch.QueueSolution();
        ASSERT_EQ(launch.Play().PlayUntil(budget), Skewer::LevelPlay::Outcome::Victory) << level;

        // The victory frame, then half a second of real time in the pose.
        // The fork's jump to its pose carries the sausage along: parts swing under gravity at a
        // few metres a second, where a fling after the jump makes them fly at over 80.
        float fastest = 0.0f;
        // Used as a condition for its side effect: it returns false, so RunUntil plays its full
        // time while the speeds are sampled. The maximum lives outside the lambda and is not reset
        // between the two passes, so the limit covers the whole pose.
        const auto trackFastest = [&fastest] {
            for (const auto& part : PlayerController::Instance->BodyParts) {
                fastest = std::max(fastest, glm::length(part->Velocity()));
            }
            return false;
        };
        // The first pass adds no playing time and reads the state at the moment of victory; the
        // second reads it again half a second later.
        for (double seconds : {0.0, 0.5}) {
            launch.RunUntil(trackFastest, seconds);
            EXPECT_LT(fastest, 20.0f) << level << ": metres a second of the fastest part in the pose";
            EXPECT_FALSE(content->ActiveInHierarchy()) << level << ": the obstacles leave the pose";
            EXPECT_TRUE(table->ActiveInHierarchy()) << level;
            const VictoryUI* victory = Screen<VictoryUI>();
            ASSERT_TRUE(victory != nullptr && victory->ActiveSelf()) << level;
            // The panel is already active during the pose and is kept out of sight by its alpha
            // alone, so checking that it is active would not tell whether it covers the sausage.
            EXPECT_EQ(Platform::UI::CanvasGroup::EffectiveAlpha(victory->GetGameObject()), 0.0f)
                << level << " after " << seconds << " s: the panel does not cover the pose yet";
            const PlayerController* player = PlayerController::Instance;
            ASSERT_NE(player, nullptr);
            for (const auto& part : player->BodyParts) {
                ASSERT_NE(part.Get(), nullptr);
                // Compares the origin of the part, not its lowest point, with the upper face of
                // the table.
                EXPECT_GT(part->GetTransform().Position().y, tableTop)
                    << level << " after " << seconds << " s: no part sinks into the table";
            }
        }
    }
}
