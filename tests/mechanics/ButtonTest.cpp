/*
 * Follows the button through its cycle: a touch starts it, the cap goes down, OnPress fires, the
 * cap comes back up and OnRelease fires, unless something lies on it or its presses are used up.
 * MakeButton records both events in one list, so the tests compare contents and order after
 * measured stretches of time. Most call PlayerCollisionStay themselves to know when the cycle
 * begins; the last lets a real body land and follows the press on to a door.
 */
#include "mechanics/ButtonObject.h"
#include "mechanics/HingedDoor.h"
#include "mechanics/MechanicsFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"

#include <string>
#include <vector>

namespace {

using Testing::MechanicsTest;

class ButtonTest : public MechanicsTest {
protected:
    /// The shipped button on a floor at y = 0, its events recorded with the game time.
    ButtonObject* MakeButton() {
        // The floor is 1 thick and centred at -0.5, which puts its top at y = 0, where the button
        // stands.
        Box("Floor", {0, -0.5f, 0}, {10, 1, 3});
        auto made =
            Platform::Templates::Instantiate("mechanics/Button", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(made) << made.Error();
        auto* button = made.Value()->GetComponent<ButtonObject>();
        button->OnPress.AddListener([this] { events.push_back("press"); });
        button->OnRelease.AddListener([this] { events.push_back("release"); });
        return button;
    }
    // The height is in world space. With the button at y = 0 it is 0.22 at rest and 0.11 when
    // fully pressed.
    float CapY(ButtonObject* button) { return button->buttonTransform->GetTransform().Position().y; }

    std::vector<std::string> events;
};

TEST_F(ButtonTest, PressArrivesDownThenComesBackUp) {
    ButtonObject* button = MakeButton();
    float capAtPress = 0.0f;
    // The height is sampled inside the event, because by the time a Seconds call returns the cap
    // may already be on its way up.
    button->OnPress.AddListener([&] { capAtPress = CapY(button); });
    Frames(2);
    button->PlayerCollisionStay();
    button->PlayerCollisionStay(); // refused while pressed
    Seconds(0.25);
    EXPECT_TRUE(events.empty()) << "the cap is still travelling (0.3 s)";
    // The total is now 0.35 s, just past the 0.3 s trip down. The 0.4 s below brings it to 0.75 s,
    // past the 0.6 s that both trips take.
    Seconds(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"press"}));
    EXPECT_NEAR(capAtPress, 0.11f, 0.01f) << "down, the way back up at most one frame along";
    EXPECT_TRUE(button->Pressed()) << "pressed until it is back up";
    Seconds(0.4);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
    EXPECT_NEAR(CapY(button), 0.22f, 1e-3f);
    EXPECT_FALSE(button->Pressed());
}

TEST_F(ButtonTest, SomethingLyingOnTheCapKeepsItDownInStepsOfASecond) {
    ButtonObject* button = MakeButton();
    auto* crate = Box("Crate", {0, 0.6f, 0}, {0.5f, 0.3f, 0.5f}); // static, 0.3 m above the cap
    Frames(2);
    button->PlayerCollisionStay();
    // The button looks at 0.3, 1.3 and 2.3 s and finds the crate each time. It goes at 2.5 s, so
    // the next look, at 3.3 s, is the first to find the cap free. At 3.2 s there is still no
    // release; at 3.7 s the cap, back up at 3.6 s, has given it.
    Seconds(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"press"}));
    Platform::DestroyImmediate(crate);
    // Looks again 1 s after each look: at 0.3 + 3 s, then travels 0.3 s.
    Seconds(0.7);
    EXPECT_EQ(events, (std::vector<std::string>{"press"}));
    Seconds(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ButtonTest, LimitedPressesStayDownAfterTheLast) {
    struct Case {
        int count;
        int releases;
    };
    for (auto [count, releases] : {Case{1, 0}, {3, 2}}) {
        // The list belongs to the fixture and would otherwise carry the events of the previous
        // case into this count.
        events.clear();
        ButtonObject* button = MakeButton();
        button->havePressedCount = true;
        button->pressedCount = count;
        Frames(2);
        for (int press = 0; press < 5; ++press) {
            button->PlayerCollisionStay();
            // A second is longer than the 0.6 s of a full cycle, so a touch is never refused
            // merely because the cap is still moving. With a count of 3, the first two presses
            // release, the third stays down, and touches four and five do nothing: 3 presses, 2
            // releases.
            Seconds(1.0);
        }
        EXPECT_EQ(std::count(events.begin(), events.end(), "press"), std::min(count, 5)) << count;
        EXPECT_EQ(std::count(events.begin(), events.end(), "release"), releases) << count;
        EXPECT_TRUE(button->Pressed()) << count;
        // The next case puts its button in the same place, so this one is removed at once.
        Platform::DestroyImmediate(&button->GetGameObject());
    }
}

TEST_F(ButtonTest, SausageLandingOnTheButtonOpensTheDoorItIsWiredTo) {
    ButtonObject* button = MakeButton();
    auto door = Platform::Templates::Instantiate("mechanics/Door", glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(door) << door.Error();
    auto* hinge = door.Value()->GetComponent<HingedDoor>();
    // The door is wired through the same event the fixture records, so a recorded press and an
    // opened door come from one call of OnPress.
    button->OnPress.AddListener([hinge] { hinge->Open(); });
    SpawnPlayer({0, 0.8f, 0});
    Seconds(2.0);
    ASSERT_EQ(events.front(), "press");
    EXPECT_FLOAT_EQ(hinge->Openness(), 1.0f);
    // The point 2 above the hinge starts at (2, 2). A quarter turn clockwise about the hinge at x
    // = 2 takes it to (4, 0).
    const glm::vec3 top = door.Value()->GetTransform().TransformPoint({0, 2, 0});
    EXPECT_NEAR(top.x, 4.0f, 0.01f) << "swung clockwise to lie along the floor";
    EXPECT_NEAR(top.y, 0.0f, 0.01f);
}

} // namespace
