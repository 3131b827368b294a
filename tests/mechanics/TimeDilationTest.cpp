/*
 * Checks how a trigger zone eases the global time scale toward its target while the player is
 * inside, and how the play scale of 1.8 comes back once the player leaves, the zone goes or the
 * finger lifts. The fixture lays a floor and spawns the player first, because the spawn sets the
 * scale that the zones later have to restore. The tests then add zones, run whole frames of real
 * time and read the static clock, which the zones and the player share. Real seconds are used
 * throughout, since game seconds stretch with the very scale under test.
 */
#include "frame/Debug.h"
#include "mechanics/MechanicsFixture.h"
#include "mechanics/PlayerTimeScale.h"
#include "mechanics/TimeDilationObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

using Platform::Time;
using Testing::MechanicsTest;

class TimeDilationTest : public MechanicsTest {
protected:
    void SetUp() override {
        MechanicsTest::SetUp();
        // Centred at y = -0.5 and 1 m high, so the top lies at y = 0, just under the player at
        // 0.4.
        Box("Floor", {0, -0.5f, 0}, {20, 1, 3});
        player = SpawnPlayer({0, 0.4f, 0}); // sets the play scale, 1.8
    }

    /// A zone around the origin, 3 m wide, easing in 0.5 real seconds.
    TimeDilationObject* Zone(float target, glm::vec3 at = glm::vec3(0.0f)) {
        auto* object = Box("Zone", at, {3, 3, 3});
        object->GetComponent<Platform::BoxCollider>()->IsTrigger = true;
        auto* zone = object->AddComponent<TimeDilationObject>();
        zone->targetTimescale = target;
        zone->animationTimeInS = 0.5f;
        return zone;
    }
    /// Whole frames of 1/60 s of real time.
    void RealSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Puts each part at the new place plus its offset from the player's position. The bodies are
    // set there directly, so nothing has to travel from the old place to the new one.
    void MoveSausage(glm::vec3 to) {
        for (const auto& part : player->BodyParts) {
            part->SetPosition(part->Position() - player->Position() + to);
        }
    }

    PlayerController* player = nullptr;
};

TEST_F(TimeDilationTest, InsideSlowsAndLeavingRestoresTheScaleTheGamePlayedAt) {
    Zone(0.5f);
    // 18 frames are 0.3 s of the 0.5 s easing, so the scale must lie strictly between 1.8 and 0.5.
    RealSeconds(0.3);
    EXPECT_LT(Time::TimeScale(), 1.8f);
    EXPECT_GT(Time::TimeScale(), 0.5f) << "still easing";
    RealSeconds(0.4);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    // The step shrinks in proportion to the scale: 0.02 * 0.5 = 0.01.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f) << "the step follows the scale";

    // The zone ends at x = 1.5, so x = 8 is well outside it.
    MoveSausage({8, 0.4f, 0});
    RealSeconds(0.2);
    EXPECT_LT(Time::TimeScale(), 1.8f);
    RealSeconds(0.8);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.8f);
    // Following the scale upward would give 0.02 * 1.8 = 0.036; the step is capped at 0.02
    // instead.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << "never longer than the play step";
}

TEST_F(TimeDilationTest, ZoneGoneOrSwitchedOffGivesTheTimeBack) {
    for (bool destroy : {true, false}) {
        TimeDilationObject* zone = Zone(0.5f);
        RealSeconds(1.0);
        ASSERT_FLOAT_EQ(Time::TimeScale(), 0.5f);
        if (destroy) {
            Platform::Destroy(&zone->GetGameObject());
        } else {
            zone->SetEnabled(false);
        }
        // A single frame must be enough: a zone that is gone or disabled cannot go on easing, so
        // the scale returns in one step.
        Frames(1);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.8f) << (destroy ? "destroyed" : "disabled");
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
        if (!destroy) {
            // The disabled zone still exists and is removed here by hand; the destroyed one has
            // already gone.
            Platform::DestroyImmediate(&zone->GetGameObject());
        }
    }
}

TEST_F(TimeDilationTest, OverlappingZonesLeaveNoSlowScaleBehind) {
    Zone(0.5f);
    RealSeconds(0.25);
    // This zone spans x = -1 to 2, so the player at 0 is in both. If it took the half-eased scale
    // of that moment as the one to restore, the last check would find time still slow.
    Zone(0.3f, {0.5f, 0, 0}); // entered while the first is still easing down
    RealSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.3f) << "the slower zone wins while inside both";
    MoveSausage({8, 0.4f, 0});
    RealSeconds(1.5);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.8f);
}

TEST_F(TimeDilationTest, TargetZeroIsRaisedAndTheLevelGoesOn) {
    std::vector<std::string> warnings;
    const int listener = Debug::OnWarning.Add([&](const std::string& line) { warnings.push_back(line); });
    Zone(0.0f);
    Frames(1);
    // The listener holds a reference to the local vector. It is removed before the ASSERT, which
    // returns from the test on failure and would otherwise leave a listener pointing at a dead
    // vector.
    Debug::OnWarning.Remove(listener);
    ASSERT_EQ(warnings.size(), 1u);
    RealSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), PlayerTimeScale::MIN_TIME_SCALE);
    const double before = Time::GameTime();
    RealSeconds(1.0);
    // One real second adds as many game seconds as the time scale says, so the advance is compared
    // with the minimum scale itself.
    EXPECT_NEAR(Time::GameTime() - before, PlayerTimeScale::MIN_TIME_SCALE, 0.01) << "game time still runs";
}

TEST_F(TimeDilationTest, LiftingTheFingerInsidePopsTheZone) {
    TimeDilationObject* zone = Zone(0.5f);
    // The pop ends by destroying the object, after which the raw zone pointer dangles. The
    // reference reads as null then and can still be asked.
    Platform::Ref<Platform::GameObject> object(&zone->GetGameObject());
    RealSeconds(1.0);
    game.PlayerEndedClick();
    Frames(1);
    EXPECT_TRUE(zone->Popping());
    EXPECT_FALSE(object->GetComponent<Platform::BoxCollider>()->Enabled()) << "stops reacting at once";
    RealSeconds(2.0);
    EXPECT_EQ(object.Get(), nullptr) << "shrunk away";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.8f);
}

TEST_F(TimeDilationTest, FingerLiftedOutsideDoesNothing) {
    // Spans x = 6.5 to 9.5, so the player at the origin never enters it.
    TimeDilationObject* zone = Zone(0.5f, {8, 0, 0});
    Frames(2);
    game.PlayerEndedClick();
    Frames(2);
    EXPECT_FALSE(zone->Popping());
}

} // namespace
