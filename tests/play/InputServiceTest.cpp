/*
 * Checks how raw touches become play-area input and what is done with it. The first fixture puts
 * touches into the global input state, runs frames and compares the pressed, hold and released
 * events that the input service raises. The second puts a fake game service into the locator and
 * tests two users of it: the play area, which passes pointer events on, and the tutorial hand,
 * which hides at a swipe. Input state, locator and static events are shared by the whole process,
 * so both fixtures clear what they used before the engine is torn down.
 */
#include "play/InputService.h"
#include "frame/IGameCameras.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "platform/engine/EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "play/PlayerClickReceiver.h"
#include "play/TutorialController.h"
#include "support/FakeGameService.h"
#ifdef SKEWER_GAME_HAS_UI
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UISystem.h"
#endif

#include <string>
#include <vector>

using namespace Platform;
using Strings = std::vector<std::string>;

namespace {

/// The input service on the engine's input, writing down its three events.
class InputServiceTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem<InputSystem>();
#ifdef SKEWER_GAME_HAS_UI
        ui = engine->AddSystem<UI::UISystem>();
        // Fixes the screen size, so that the middle, where the button test touches, is at 540,960.
        ui->SetScreenSize({1080.0f, 1920.0f});
#endif
        scene = engine->Scenes().CreateScene("Services");
        service = GameObject::Create("Input", scene)->AddComponent<InputService>();
        // Makes one recorder per event. The label is captured as a pointer, which is fine for
        // string literals because they live as long as the program; coordinates are cut to whole
        // numbers.
        const auto write = [this](const char* what) {
            return [this, what](glm::vec2 point) {
                events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(point.x)) + "," +
                                 std::to_string(static_cast<int>(point.y)));
            };
        };
        service->OnPressed().Add(write("pressed"));
        service->OnHold().Add(write("hold"));
        service->OnReleased().Add(write("released"));
        // The service starts in this frame. Without it, a test's first touch could begin before
        // anybody follows touches, and such a touch is ignored.
        engine->RunFrames(1);
    }
    void TearDown() override {
        // A finger left down by one test would otherwise still be down in the next.
        Input::State().Reset();
        EngineTest::TearDown();
    }
    Strings Take() {
        // Empties the list while returning it, so each check sees only the events since the
        // previous one.
        return std::exchange(events, {});
    }

    Scene* scene = nullptr;
    InputService* service = nullptr;
    Strings events;
#ifdef SKEWER_GAME_HAS_UI
    UI::UISystem* ui = nullptr;
#endif
};

} // namespace

TEST_F(InputServiceTest, APressIsFollowedUntilTheLastFingerLifts) {
    EXPECT_TRUE(service->Enabled()) << "on from its start";
    Input::State().TouchDown(0, {100, 200});
    engine->RunFrames(1);
    EXPECT_EQ(Take(), (Strings{"pressed 100,200", "hold 100,200"}));
    EXPECT_TRUE(service->IsPressed());

    // A second finger raises no second press; the hold keeps following the first finger.
    Input::State().TouchDown(1, {500, 600});
    Input::State().TouchMove(0, {110, 210});
    engine->RunFrames(1);
    EXPECT_EQ(Take(), (Strings{"hold 110,210"}));

    Input::State().TouchUp(0, {110, 210});
    // Two frames, two holds: in the first the lifted finger still reports its last point, in the
    // second the remaining finger takes over. No release is raised in between.
    engine->RunFrames(2);
    EXPECT_EQ(Take(), (Strings{"hold 110,210", "hold 500,600"}))
        << "the lifted finger ends its frame, then the other one is first";
    EXPECT_EQ(service->Point(), glm::vec2(500, 600));

    Input::State().TouchUp(1, {500, 600});
    // The release comes one frame after the last hold and carries 0,0, so a subscriber that needs
    // the lifting point has to remember it from that hold.
    engine->RunFrames(2);
    EXPECT_EQ(Take(), (Strings{"hold 500,600", "released 0,0"}));
    EXPECT_FALSE(service->IsPressed());
}

TEST_F(InputServiceTest, DisablingClearsThePressSilentlyAndReEnablingPressesAgain) {
    Input::State().TouchDown(0, {100, 200});
    engine->RunFrames(1);
    Take();
    // No released event follows, so subscribers cannot count on a release for each press.
    service->SetEnabled(false);
    engine->RunFrames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(service->IsPressed());

    // No new TouchDown is made: the finger began while the service was on, so switching back on
    // presses with it again.
    service->SetEnabled(true);
    engine->RunFrames(1);
    EXPECT_EQ(Take(), (Strings{"pressed 100,200", "hold 100,200"})) << "the touch is still being followed";
}

TEST_F(InputServiceTest, ATouchThatBeganWhileNobodyFollowedItIsIgnored) {
    service->SetEnabled(false);
    // The opposite case: this touch begins while the service is off, so it stays ignored even
    // after the service is on again.
    Input::State().TouchDown(0, {100, 200});
    engine->RunFrames(1);
    service->SetEnabled(true);
    engine->RunFrames(3);
    EXPECT_TRUE(Take().empty());
}

#ifdef SKEWER_GAME_HAS_UI
TEST_F(InputServiceTest, ATouchThatBeginsOnAButtonNeverReachesThePlayArea) {
    GameObject* canvas = GameObject::Create("Canvas", scene);
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Button", scene);
    button->GetTransform().SetParent(&canvas->GetTransform(), false);
    button->AddComponent<UI::Image>();
    button->AddComponent<UI::Button>();
    engine->RunFrames(1); // the button's rectangle is laid out: 100 px square in the middle

    // The button spans 490 to 590 across and 910 to 1010 down, so this touch starts on it.
    // Dragging to 100,100 leaves the button, but the touch is judged by where it began.
    Input::State().TouchDown(0, {540, 960});
    engine->RunFrames(1);
    Input::State().TouchMove(0, {100, 100});
    engine->RunFrames(3);
    Input::State().TouchUp(0, {100, 100});
    engine->RunFrames(2);
    EXPECT_TRUE(Take().empty());

    // The same finger number starts a new touch, which must not inherit the verdict on the last
    // one.
    Input::State().TouchDown(0, {100, 100});
    engine->RunFrames(1);
    EXPECT_EQ(Take(), (Strings{"pressed 100,100", "hold 100,100"})) << "off the button the play area has it";
}
#endif

namespace {

/// A game service in the locator for the receiver and the tutorial hand.
/// A camera rig that is in its level-start fly-over while Transition is set.
struct FakeCameras final : IGameCameras {
    // The only behaviour the tests steer; the other overrides are empty because the interface
    // requires them.
    bool Transition = false;
    void SetCameraActive(GameCamera) override {}
    void VictoryCamera(float) override {}
    void InitPlayer(Platform::Transform*) override {}
    [[nodiscard]] bool IsCameraTransition() const override { return Transition; }
};

class PlayAreaTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The locator is given the address of a fixture member, so TearDown has to take it out
        // before the fixture is gone. The cameras are registered only by the test that needs them.
        Services::Register<IGameService>(&game);
        game.ScreenTouchStarted().Add([this] { relayed.emplace_back("start"); });
        game.ScreenTouchHold().Add([this] { relayed.emplace_back("hold"); });
        game.ScreenTouchEnded().Add([this] { relayed.emplace_back("end"); });
        scene = engine->Scenes().CreateScene("Level");
    }
    void TearDown() override {
        Services::Unregister<IGameService>(&game);
        Services::Unregister<IGameCameras>(&cameras);
        ServicesEvents::ClearAll();
        EngineTest::TearDown();
    }
    Testing::FakeGameService game;
    FakeCameras cameras;
    Strings relayed;
    Scene* scene = nullptr;
};

} // namespace

TEST_F(PlayAreaTest, ThePlayAreaRelaysItsPointerEventsExceptDuringACameraTransition) {
    auto* receiver = GameObject::Create("PlayArea", scene)->AddComponent<PlayerClickReceiver>();
    Services::Register<IGameCameras>(&cameras);
    receiver->OnPlayerClick();
    receiver->OnPlayerHold();
    receiver->OnPlayerEndClick();
    // From here the three calls are swallowed. Of the two "end" entries expected below, one comes
    // from before the transition and the other from the call after it.
    cameras.Transition = true;
    receiver->OnPlayerClick();
    receiver->OnPlayerHold();
    receiver->OnPlayerEndClick();
    cameras.Transition = false;
    receiver->OnPlayerEndClick();
    EXPECT_EQ(relayed, (Strings{"start", "hold", "end", "end"})) << "dropped, not queued";

    Services::Unregister<IGameService>(&game);
    receiver->OnPlayerClick(); // no game service: nothing to relay to
    EXPECT_EQ(relayed.size(), 4u);
}

TEST_F(PlayAreaTest, TheTutorialHandGoesAtTheFirstSwipeAfterTheNextLevelStart) {
    GameObject* hand = GameObject::Create("Hand", scene);
    hand->AddComponent<TutorialController>();
    // At this point the hand waits only for the level start, so an early swipe must not hide it.
    game.SausageSwiped().Invoke();
    EXPECT_TRUE(hand->ActiveSelf()) << "not before the level starts";

    // The start event moves the hand from one subscription to another: it leaves OnInit and begins
    // listening for the swipe that will hide it.
    ServicesEvents::Init();
    EXPECT_EQ(ServicesEvents::OnInit.Count(), 0) << "the start handler is one-shot";
    EXPECT_TRUE(hand->ActiveSelf());
    game.SausageSwiped().Invoke();
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(game.SausageSwiped().Count(), 0) << "a hidden hand lets go of the swipe slot";
}

TEST_F(PlayAreaTest, AHandGoneBeforeTheLevelStartLeavesNoHandlerBehind) {
    GameObject* hand = GameObject::Create("Hand", scene);
    hand->AddComponent<TutorialController>();
    Destroy(hand);
    // Destroy takes effect with the frame; only then can the handler be gone from OnInit.
    engine->RunFrames(1);
    EXPECT_EQ(ServicesEvents::OnInit.Count(), 0);
    // Raises the start event with the hand already destroyed. A leftover handler would subscribe
    // to the swipe here, and the count would be 1.
    ServicesEvents::Init();
    EXPECT_EQ(game.SausageSwiped().Count(), 0);
}
