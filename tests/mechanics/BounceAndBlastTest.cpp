/*
 * Drives trampolines, cannons, bombs and balloons against a spawned sausage or loose boxes, and
 * measures the outcome in momentum, velocity and whether objects still exist. A test builds its
 * object with Make, places a body near it and steps the engine with Frames or Seconds. The
 * trampoline tests need no real contact: they hand a made-up collision to OnCollisionEnter. The
 * time of the last bounce is static and shared by all trampolines, so tests that expect a push
 * first set it far into the past. Objects that destroy themselves are mostly held by
 * Platform::Ref, which gives null once they are gone.
 */
#include "mechanics/Balloon.h"
#include "mechanics/Bomb.h"
#include "mechanics/Cannon.h"
#include "mechanics/CannonBullet.h"
#include "mechanics/MechanicsFixture.h"
#include "mechanics/TrampolineObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collision.h"
#include "player/HookObject.h"

#include <set>

namespace {

using Testing::MechanicsTest;

class BounceAndBlastTest : public MechanicsTest {
protected:
    template <typename T>
    T* Make(const std::string& name, glm::vec3 at) {
        // The quaternion is the identity, as glm takes w first. A template that fails to load is
        // recorded as a failure and gives null.
        auto made = Platform::Templates::Instantiate(name, at, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(made) << made.Error();
        return made ? made.Value()->GetComponent<T>() : nullptr;
    }
    /// A sausage floating in the air, every part moving at the same velocity.
    PlayerController* Floating(glm::vec3 at, glm::vec3 velocity) {
        // Gravity is turned off on each part, so the body keeps the given velocity until the
        // mechanism under test changes it. A test that needs weight has to turn gravity on again
        // itself.
        PlayerController* player = SpawnPlayer(at);
        for (const auto& part : player->BodyParts) {
            part->UseGravity = false;
            part->SetVelocity(velocity);
        }
        player->Move(0.0f, glm::vec2(1, 0), PlayerController::CENTER_PART,
                     false); // in play: its travel is tracked
        return player;
    }
    /// The contact of a part landing on something below it.
    Platform::Collision LandingOf(Platform::Rigidbody& part) {
        // Contacts is a span and owns nothing, so the contact lives in the fixture; a local would
        // be gone by the time the collision is used. Each call overwrites it, so a collision made
        // earlier then shows the newer contact.
        _contact = {.Point = part.Position(), .Normal = {0, -1, 0}};
        Platform::Collision hit;
        hit.GameObject = &part.GetGameObject();
        hit.Rigidbody = &part;
        hit.Contacts = std::span<const Platform::ContactPoint>(&_contact, 1);
        return hit;
    }

    Platform::ContactPoint _contact;
};

TEST_F(BounceAndBlastTest, BounceReflectsInsideTheConeAndOffTheSurfaceOutsideIt) {
    auto* pudding = Make<TrampolineObject>("mechanics/Pudding", {0, 0, 0});
    struct Case {
        glm::vec2 travel;
        glm::vec2 normal;
        glm::vec2 push;
        bool full;
    };
    // The pushes are mirror images about the normal: (0.6, -0.8) on (0, -1) becomes (0.6, 0.8).
    // The flag depends on how steeply the body falls: about 37 degrees off straight down is inside
    // the cone, about 74 is outside. The last row runs head-on into its surface yet is outside, so
    // the cone is not centred on the contact normal.
    for (auto [travel, normal, push, full] : {Case{{0, -1}, {0, -1}, {0, 1}, true},
                                              {{0.6f, -0.8f}, {0, -1}, {0.6f, 0.8f}, true},
                                              {{0.96f, -0.28f}, {0, -1}, {0.96f, 0.28f}, false},
                                              {{1, 0}, {1, 0}, {-1, 0}, false}}) {
        const auto [direction, inCone] = pudding->BounceDirection(travel, normal);
        EXPECT_NEAR(glm::length(direction - push), 0.0f, 1e-5f) << travel.x << "," << travel.y;
        EXPECT_EQ(inCone, full) << travel.x << "," << travel.y;
    }
}

TEST_F(BounceAndBlastTest, FallIntoThePuddingBouncesAsHighAsAFullSwipeFromAnyHeight) {
    // Inside the cone a bounce is the full swipe whatever the fall speed; a slow glancing touch
    // outside it pushes only with the part's speed.
    struct Case {
        glm::vec3 velocity;
        float expectedShare;
    };
    // A negative value means not measured yet. The first case sets the reference, so it must be
    // one with a share of 1; the later ones are compared with it.
    float fullSwipe = -1.0f;
    for (auto [velocity, share] : {Case{{0, -2, 0}, 1.0f}, {{0, -6, 0}, 1.0f}, {{0.5f, 0, 0}, 0.5f}}) {
        // Each case gets a fresh world. The calls keep the fixture balanced, since the framework
        // has already run SetUp once and will run TearDown once more at the end.
        TearDown();
        SetUp();
        // The field is static and not part of the world, so it is set by hand for each case. A
        // time left by the previous bounce could put this one within the delay and suppress its
        // push.
        TrampolineObject::LastBounceTime = -1e9;
        auto* pudding = Make<TrampolineObject>("mechanics/Pudding", {0, -3, 0});
        PlayerController* player = Floating({0, 2, 0}, velocity);
        Frames(2); // the body's direction of travel is measured in play
        pudding->OnCollisionEnter(LandingOf(*player->BodyParts[2]));
        EXPECT_TRUE(pudding->Wobbling());
        Frames(2);
        const float pushed = glm::length(Momentum(*player));
        if (fullSwipe < 0.0f) {
            fullSwipe = pushed;
        }
        // The tolerance is 5 % of a full swipe in every case, so the slow touch must land between
        // 0.45 and 0.55 of it.
        EXPECT_NEAR(pushed, fullSwipe * share, fullSwipe * 0.05f) << velocity.x << "," << velocity.y;
    }
}

TEST_F(BounceAndBlastTest, SecondPuddingWithinTheDelayWobblesButDoesNotPush) {
    TrampolineObject::LastBounceTime = -1e9;
    auto* first = Make<TrampolineObject>("mechanics/Pudding", {-2, -3, 0});
    auto* second = Make<TrampolineObject>("mechanics/Pudding", {2, -3, 0});
    PlayerController* player = Floating({0, 2, 0}, {0, -3, 0});
    Frames(2);
    const Platform::Collision hit = LandingOf(*player->BodyParts[0]);
    first->OnCollisionEnter(hit);
    // The time is kept to serve as evidence below: a push writes LastBounceTime, so an unchanged
    // value means that the second pudding did not push. The wobble and the sound are not held back
    // by the delay.
    const double bounced = TrampolineObject::LastBounceTime;
    Frames(3); // 0.05 s
    second->OnCollisionEnter(hit);
    EXPECT_EQ(TrampolineObject::LastBounceTime, bounced);
    EXPECT_TRUE(second->Wobbling());
    EXPECT_EQ(audio.Played.size(), 2u) << "both play their sound";
}

TEST_F(BounceAndBlastTest, CannonFiresOnItsPeriodOnlyWithAClearLine) {
    auto* cannon = Make<Cannon>("mechanics/Cannon", {0, 0, 0});
    // With this off, a bullet still in flight does not hold back the next shot, so the period
    // alone sets the pace.
    cannon->_oneInstance = false;
    cannon->_delay = 1.0f;
    Floating({4, 0, 0}, glm::vec3(0.0f));
    std::set<CannonBullet*> shots;
    // LastBullet gives the same shot for many frames, so a set counts each one once. The shots are
    // 1.25 s apart, and a fourth would come at 4 s, after the loop has ended.
    for (int frame = 0; frame < 180; ++frame) { // 3 s: shots at 0.25, 1.5 and 2.75 s
        Frames(1);
        if (cannon->LastBullet() != nullptr) {
            shots.insert(cannon->LastBullet());
        }
    }
    EXPECT_EQ(shots.size(), 3u);

    auto* blocked = Make<Cannon>("mechanics/Cannon", {0, 3, 0});
    // The wall is 3 high around y = 3, so it spans 1.5 to 4.5 and crosses the line from the cannon
    // at x = 0 to the body part moved to x = 4. The 3 s wait is long enough for several shots if
    // the line were clear.
    Box("Wall", {2, 3, 0}, {0.5f, 3, 1});
    PlayerController* target = PlayerController::Instance;
    target->BodyParts[2]->SetPosition({4, 3, 0});
    Seconds(3.0);
    EXPECT_EQ(blocked->LastBullet(), nullptr) << "the wall hides the sausage";
}

TEST_F(BounceAndBlastTest, CannonWithOneShotWaitsForItsBulletToGo) {
    auto* cannon = Make<Cannon>("mechanics/Cannon", {0, 0, 0});
    // The delay is kept short so that it cannot explain the silence below: in the following 3 s
    // several shots would fit if the living bullet did not block them.
    cannon->_delay = 0.5f;
    Floating({6, 0, 0}, glm::vec3(0.0f));
    Seconds(0.4);
    // Ref notices when the bullet is destroyed, where a plain pointer would dangle by the last
    // checks.
    Platform::Ref<CannonBullet> first(cannon->LastBullet());
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_GT(first->Body()->Velocity().x, 1.0f) << "pushed toward the sausage";
    Seconds(3.0);
    EXPECT_EQ(cannon->LastBullet(), first.Get()) << "no new shot while the last one lives";
    Seconds(1.5); // the shot's timer destroys it at 4 s
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_NE(cannon->LastBullet(), nullptr) << "and the next one leaves";
}

TEST_F(BounceAndBlastTest, BombKillsOrOnlyKnocksAndExplodesEitherWay) {
    for (bool forceInsteadDeath : {false, true}) {
        TearDown();
        SetUp();
        // The setting comes after SetUp and before the bomb and the body exist, so the whole case
        // runs with it.
        Remote().ForceInsteadDeath = forceInsteadDeath;
        Box("Floor", {0, -1.0f, 0}, {12, 1, 3});
        Platform::Ref<Bomb> bomb(Make<Bomb>("mechanics/Bomb", {0, 0, 0}));
        PlayerController* player = SpawnPlayer({0, 1.2f, 0});
        // The loop waits at most 60 frames, 1 s, and stops as soon as the bomb is gone. The
        // momentum is then read two frames after the blast, before gravity has worn much of it
        // away.
        for (int frame = 0; frame < 60 && bomb.Get() != nullptr; ++frame) {
            Frames(1);
        }
        EXPECT_EQ(bomb.Get(), nullptr) << "exploded";
        Frames(2);
        EXPECT_EQ(player->IsDead(), !forceInsteadDeath);
        if (forceInsteadDeath) {
            EXPECT_GT(Momentum(*player).y, 5.0f) << "knocked up and away";
        }
    }
}

TEST_F(BounceAndBlastTest, BlastThrowsLooseThingsLessTheFartherTheyAre) {
    Platform::Ref<Bomb> bomb(Make<Bomb>("mechanics/Bomb", {0, 0, 0}));
    bomb->anyObject = true;
    struct Case {
        float distance;
        float impulse;
    };
    // The impulse falls off in a straight line from 12 at the centre to 0 at 2.5: at 1.25, half
    // way, it is 6. Beyond the reach it stays 0 and does not turn negative, which would pull
    // things in.
    for (auto [distance, impulse] : {Case{0.0f, 12.0f}, {1.25f, 6.0f}, {2.5f, 0.0f}, {4.0f, 0.0f}}) {
        EXPECT_NEAR(bomb->BlastAt(distance), impulse, 1e-4f) << distance;
    }
    auto* near = BodyBox("Near", {1.0f, 0.0f, 0}, glm::vec3(0.3f), false);
    auto* far = BodyBox("Far", {-3.5f, 0.0f, 0}, glm::vec3(0.3f), false);
    // Without gravity both boxes stay level with the bomb. The near one, 1 m away, is well within
    // the reach of 2.5 and the far one, at 3.5, is outside it.
    near->UseGravity = far->UseGravity = false;
    BodyBox("Rock", {0, 1.2f, 0}, glm::vec3(0.4f), false); // falls on the bomb and sets it off
    Seconds(1.0);
    EXPECT_EQ(bomb.Get(), nullptr) << "set off by the rock and gone";
    EXPECT_GT(near->Velocity().x, 3.0f) << "thrown away from the bomb";
    EXPECT_FLOAT_EQ(far->Velocity().x, 0.0f) << "out of reach";
}

TEST_F(BounceAndBlastTest, BombWithoutAnyObjectIgnoresLooseThings) {
    Platform::Ref<Bomb> bomb(Make<Bomb>("mechanics/Bomb", {0, 0, 0}));
    // The same rock from the same height as in the blast test, where it sets the bomb off. The
    // difference is that anyObject keeps the template's value here.
    BodyBox("Rock", {0, 1.2f, 0}, glm::vec3(0.4f), false);
    Seconds(1.0);
    EXPECT_NE(bomb.Get(), nullptr);
}

TEST_F(BounceAndBlastTest, BalloonCarriesTheSausageAndLetsGoFullyWhenItPops) {
    auto* balloon = Make<Balloon>("mechanics/Balloon", {0, 1.0f, 0});
    balloon->AllowPlayerDetach = false;
    PlayerController* player = Floating({0, -1.5f, 0}, {0, 4, 0}); // up into the balloon
    Seconds(0.6);
    ASSERT_TRUE(player->IsHooked());
    EXPECT_FALSE(balloon->_hookObject->Enabled()) << "a swipe cannot take the body off";
    // Floating took the weight away. It is given back once the body hangs, so that the lift is
    // tested against gravity and the body can fall after the pop.
    for (const auto& part : player->BodyParts) {
        part->UseGravity = true;
    }
    const float held = player->Position().y;
    Seconds(1.0);
    EXPECT_GT(player->Position().y, held + 0.2f) << "lifted";

    // Taken before the pop, since the body may still be rising then; what counts afterwards is the
    // loss of momentum, not its sign.
    const float atPop = Momentum(*player).y;
    balloon->Pop();
    Frames(1);
    // Popping deactivates the balloon's object and does not destroy it, so the pointer can still
    // be read here.
    EXPECT_FALSE(balloon->GetGameObject().ActiveSelf());
    EXPECT_FALSE(player->IsHooked()) << "the body knows it hangs nowhere";
    EXPECT_EQ(player->HeldBy(), nullptr);
    Seconds(1.0);
    // Free, gravity takes about 49 kg·m/s a second off; still held, the lift would add some.
    EXPECT_LT(Momentum(*player).y, atPop - 40.0f) << "falls freely";
}

} // namespace
