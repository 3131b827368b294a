/*
 * Drives the finger cursor with simulated touches and checks its opacity, scale and place on
 * screen. A touch is written into the shared input state, a frame runs, the relay passes its start
 * or end to the fake game, and the cursor's state is read back. Level events are sent by hand: a
 * start with a placed player lets the hand show, victory or defeat hides it. Storage, configs and
 * input are global, so they are cleared both before and after each test.
 */
#include "ui/FingerCursor.h"
#include "frame/Configs.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/Storage.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"
#include "support/FakeGameService.h"

#include <functional>

using namespace Platform;

namespace {

/// Stands in for the HUD's play area: the game hears of a finger going down or up at the start of
/// the frame, before the cursor's own update.
class TouchRelay : public Component {
public:
    // Not owned, and not checked for null in Update, so it has to be set before the first frame
    // with a finger down.
    IGameService* Game = nullptr;
    void Update() override {
        if (Input::TouchCount() == 0) {
            return;
        }
        // Only the first touch is looked at, and movement is not passed on: the game hears of the
        // two ends of a touch and nothing between.
        const TouchPhase phase = Input::GetTouch(0).Phase;
        if (phase == TouchPhase::Began) {
            Game->PlayerStartedClick();
        } else if (phase == TouchPhase::Ended) {
            Game->PlayerEndedClick();
        }
    }
};
REGISTER_COMPONENT(TouchRelay);

} // namespace

/// A HUD with the hand on a 540×960 screen that shows the 1080×1920 layout at half size; the HUD's
/// pivot is its centre, so the hand's units are not the screen's.
class FingerCursorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Norvo::Storage::Storage::Forget();
        Configs::ResetAll();
        // Has to follow ResetAll, which would otherwise throw these settings away again.
        Configs::Game.Set(GameSettings{});
        Input::State().Reset();
        engine->AddSystem<InputSystem>();
        engine->AddSystem<UI::UISystem>()->SetScreenSize({540.0f, 960.0f});
        // In place before the cursor is added and the first frame runs. TearDown takes it out
        // again, because the fake dies with the fixture.
        Services::Register<IGameService>(&game);
        Scene* scene = engine->Scenes().CreateScene("UI");
        engine->Scenes().SetActiveScene(scene);

        GameObject* root = GameObject::Create("UIRoot", scene);
        root->AddComponent<UI::CanvasScaler>()->ReferenceResolution = {1080.0f, 1920.0f};
        root->AddComponent<Canvas>();
        GameObject* relay = GameObject::Create("PlayArea", scene);
        relay->AddComponent<TouchRelay>()->Game = &game;
        hud = GameObject::Create("GameHUD", scene);
        hud->GetTransform().SetParent(&root->GetTransform(), false);
        UI::RectTransform::Require(*hud).StretchToParent();
        GameObject* hand = GameObject::Create("Hand", scene);
        hand->GetTransform().SetParent(&hud->GetTransform(), false);
        UI::RectTransform::Require(*hand).SizeDelta = {120.0f, 120.0f};
        // The hand sits right under the finger; as a raycast target it could catch the touch
        // itself.
        hand->AddComponent<UI::Image>()->RaycastTarget = false;
        // The fixture never assigns cursor->_group, which Alpha() reads, so the group is on the
        // object before the cursor that has to find it.
        hand->AddComponent<UI::CanvasGroup>();
        cursor = hand->AddComponent<FingerCursor>();
        engine->RunFrames(1);
    }
    void TearDown() override {
        // The service goes first, then the engine with its components, then the event
        // subscriptions, so that nothing left from this test is called in the next one.
        Services::Unregister<IGameService>(&game);
        engine.reset();
        ServicesEvents::ClearAll();
        Input::State().Reset();
        Norvo::Storage::Storage::Forget();
        Configs::ResetAll();
    }

    /// A level starts and the player is placed, as the game service does it.
    void StartLevel(bool playerReady = true) {
        // With playerReady false this is the only event sent, which leaves a started level whose
        // player is not placed yet.
        ServicesEvents::StartGame();
        if (playerReady) {
            game.PlayerInitialized().Invoke(nullptr, nullptr);
        }
    }
    void Down(glm::vec2 pixels) {
        // The frame lets the relay and the cursor see the touch, so a test can check the result
        // right after the call.
        Input::State().TouchDown(0, pixels);
        engine->RunFrames(1);
    }
    void Move(glm::vec2 pixels) {
        Input::State().TouchMove(0, pixels);
        engine->RunFrames(1);
    }
    /// The finger moves to pixels and lifts there within one frame.
    void Up(glm::vec2 pixels) {
        // Both changes fall in one frame, so this move counts as the last movement and the fade
        // makes its first step in the same frame.
        Input::State().TouchMove(0, pixels);
        Input::State().TouchUp(0, pixels);
        engine->RunFrames(1);
    }

    [[nodiscard]] float Alpha() const { return cursor->_group->Alpha; }
    [[nodiscard]] float Scale() const { return cursor->GetTransform().LocalScale().x; }
    /// Where the hand is on screen, pixels.
    [[nodiscard]] glm::vec2 OnScreen() const { return glm::vec2(cursor->GetTransform().Position()); }

    Testing::FakeGameService game;
    GameObject* hud = nullptr;
    FingerCursor* cursor = nullptr;
};

TEST_F(FingerCursorTest, TouchesShowNothingWithTheHandSwitchedOff) {
    struct Case {
        const char* how;
        bool onAtFirst;
    };
    // The second case shows the hand first, so it covers a setting that changes while the cursor
    // object lives on.
    for (const auto [how, onAtFirst] :
         {Case{"off from the start", false}, {"switched off between levels", true}}) {
        Norvo::Storage::Storage::Data().HandOn = onAtFirst;
        StartLevel();
        if (onAtFirst) {
            Down({200.0f, 300.0f});
            ASSERT_EQ(Alpha(), 1.0f) << how;
            Up({200.0f, 300.0f});
            // One second, twice the length of the fade, so the first touch leaves no opacity
            // behind for the checks below.
            engine->RunFrames(60);
            // The next level: the reset hides the HUD, the player switches the hand off, the HUD comes back.
            hud->SetActive(false);
            Norvo::Storage::Storage::Data().HandOn = false;
            hud->SetActive(true);
            StartLevel();
        }
        Down({100.0f, 100.0f});
        EXPECT_EQ(Alpha(), 0.0f) << how;
        Move({150.0f, 200.0f});
        EXPECT_EQ(Alpha(), 0.0f) << how;
        Up({150.0f, 200.0f});
        engine->RunFrames(5);
        EXPECT_EQ(Alpha(), 0.0f) << how;
    }
}

TEST_F(FingerCursorTest, NoHandBeforeThePlayerStartsOrAfterTheLevelEnds) {
    Norvo::Storage::Storage::Data().HandOn = true;
    struct Case {
        const char* how;
        std::function<void()> end; ///< Null: the player never started.
    };
    // The case without an end comes first, while no player has been announced in this fixture;
    // StartLevel gets false for it.
    for (const Case& c : {Case{"before the player starts", nullptr},
                          Case{"after victory", [] { ServicesEvents::Victory(false); }},
                          Case{"after defeat", [] { ServicesEvents::Defeat(); }}}) {
        StartLevel(c.end != nullptr);
        if (c.end) {
            Down({200.0f, 300.0f});
            ASSERT_EQ(Alpha(), 1.0f) << c.how;
            c.end();
            EXPECT_EQ(Alpha(), 0.0f) << c.how << ": the hand goes at once";
            // Lifts the finger that was down when the level ended, so that the Down below is a new
            // touch with its own start.
            Up({200.0f, 300.0f});
        }
        Down({250.0f, 350.0f});
        EXPECT_EQ(Alpha(), 0.0f) << c.how;
        Up({260.0f, 360.0f});
        engine->RunFrames(3);
        EXPECT_EQ(Alpha(), 0.0f) << c.how;
        // A lift fades a hand that was showing. None was here, so no fade may have been started,
        // not even one that changes nothing visible.
        EXPECT_EQ(cursor->fade, nullptr) << c.how << ": no fade";
    }
}

TEST_F(FingerCursorTest, FollowsTheFingerAndANewTouchDuringTheFadeShowsItWholeAtTheTouch) {
    Norvo::Storage::Storage::Data().HandOn = true;
    StartLevel();
    Down({100.0f, 200.0f});
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_NEAR(glm::distance(OnScreen(), glm::vec2(100.0f, 200.0f)), 0.0f, 1e-3f);
    Move({180.0f, 260.0f});
    EXPECT_NEAR(glm::distance(OnScreen(), glm::vec2(180.0f, 260.0f)), 0.0f, 1e-3f) << "follows the finger";
    Up({200.0f, 280.0f});
    engine->RunFrames(5);
    // Six frames into the fade. Opacity and scale must both have dropped clearly, or their return
    // to 1 below would prove nothing.
    ASSERT_LT(Alpha(), 0.9f);
    ASSERT_LT(Scale(), 0.95f);

    const glm::vec2 touch{400.0f, 700.0f};
    Down(touch);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_NEAR(glm::distance(OnScreen(), touch), 0.0f, 1e-3f);
    // 40 frames outlast the 30 of a fade: an old one still running would have taken the hand to
    // opacity 0 by the checks below.
    engine->RunFrames(40); // the finger stays down
    EXPECT_EQ(Alpha(), 1.0f) << "the old fade is over";
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_NEAR(glm::distance(OnScreen(), touch), 0.0f, 1e-3f);
}

TEST_F(FingerCursorTest, FadeShrinksAndDriftsAlongTheLastMovement) {
    Norvo::Storage::Storage::Data().HandOn = true;
    // Half-second fade at 60 frames a second: 30 steps of 1/30, each drifting the last movement
    // times 0.1 × (1 − t), 1.45 movements in all.
    constexpr float DRIFT = 0.1f * 14.5f;
    for (const glm::vec2 step : {glm::vec2(20.0f, 0.0f), glm::vec2(-10.0f, 15.0f)}) {
        StartLevel();
        const glm::vec2 from{270.0f, 400.0f};
        Down(from);
        // Three equal moves follow the touch, the last one inside Up, so the last movement is
        // step.
        Move(from + step);
        Move(from + 2.0f * step);
        const glm::vec2 lifted = from + 3.0f * step;
        Up(lifted);
        // For the step (20, 0) the finger lifts at x = 330. One fade step makes t = 1/30 and adds
        // 20 × 0.1 × 29/30 ≈ 1.93, so the hand is expected at x ≈ 331.93.
        const glm::vec2 firstStep = lifted + step * 0.1f * (1.0f - 1.0f / 30.0f);
        EXPECT_NEAR(glm::distance(OnScreen(), firstStep), 0.0f, 1e-2f)
            << "from the lift, after the frame is drawn";
        engine->RunFrames(40);
        const glm::vec2 drift = OnScreen() - lifted;
        // The step (20, 0) ends 29 pixels right of the lift, and (-10, 15) ends at (-14.5, 21.75)
        // from it.
        EXPECT_NEAR(drift.x, step.x * DRIFT, 0.3f);
        EXPECT_NEAR(drift.y, step.y * DRIFT, 0.3f);
        EXPECT_EQ(Alpha(), 0.0f);
        EXPECT_NEAR(Scale(), 0.5f, 1e-3f);
        // The cursor may drop a finished fade or keep it; only one that still runs is wrong.
        EXPECT_TRUE(cursor->fade == nullptr || cursor->fade->Finished());
    }
}
