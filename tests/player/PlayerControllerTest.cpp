/*
 * Tests the player controller: how a touch becomes a push on the body, and how size, level bounds,
 * hit sounds and wedging behave. A swipe goes from the fixture's pointer and the fake service's
 * touch relays to the player, which queues a force that the next physics step applies; the tests
 * then read the body's total momentum. SwipeTest turns gravity off so that this momentum comes
 * from the swipe alone. The tests that use PlayerTest directly spawn their own bodies and often
 * wait out delays, which run in game time at 1.8 times the real speed.
 */
#include "PlayerFixture.h"

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "player/LevelBounds.h"

#include <array>

using namespace Platform;
using Testing::PlayerTest;

namespace {

/// Momentum one full swipe gives the whole body: MaxForcePower over one 0.02 s step.
constexpr float FULL_PUSH = 300.0f * 0.02f;

} // namespace

// Holds one weightless player at the origin, so its centre part lies under the middle of the
// screen and leftover motion comes from the test itself.
class SwipeTest : public PlayerTest {
protected:
    void SetUp() override {
        // Must run first: it creates the engine and registers the services that SpawnPlayer needs.
        PlayerTest::SetUp();
        player = SpawnPlayer({0, 0, 0});
        player->SetGravityActive(false);
        Frames(2);
    }

    /// Presses on the centre part and releases after moving pixels, then lets one step apply the push.
    void Flick(glm::vec2 pixels) {
        const glm::vec2 start = PixelOf({0, 0});
        Press(start);
        Release(start + pixels);
        // A frame is 0.03 game seconds at the scale set by Init, so it holds at least one 0.02
        // second step to apply the queued force.
        Frames(1);
    }

    PlayerController* player = nullptr;
};

// Force is length / 256, capped at 1. The dead zone ends at 0.125 * 256 = 32 pixels, and that edge
// already counts: 31 gives nothing, 32 gives 0.125 of a push, 600 no more than 256.
TEST_F(SwipeTest, ReleaseForceGrowsWithLengthUpToFullAndNothingInsideTheDeadZone) {
    struct Case {
        float pixels;   // swipe length; 256 pixels is MaxSwipeDistance on a 1024 wide screen
        float momentum; // expected, in units of a full push
    };
    for (auto [pixels, share] :
         {Case{31.0f, 0.0f}, {32.0f, 0.125f}, {128.0f, 0.5f}, {256.0f, 1.0f}, {600.0f, 1.0f}}) {
        // Without gravity or drag from a floor the body would keep its speed, and the previous
        // case would count in this one.
        for (const auto& part : player->BodyParts) {
            part->SetVelocity(glm::vec3(0.0f));
        }
        Flick({pixels, 0});
        const glm::vec3 p = Momentum(*player);
        EXPECT_NEAR(p.x, share * FULL_PUSH, 0.02f) << pixels;
        EXPECT_NEAR(p.y, 0.0f, 0.02f) << pixels;
    }
}

TEST_F(SwipeTest, ADeadZoneReleaseMakesNoSoundAndIsNoSwipe) {
    struct Case {
        float pixels;
        size_t sounds;
        int swiped; // the press itself announces one
    };
    for (auto [pixels, sounds, swiped] : {Case{31.0f, 0, 1}, {32.0f, 1, 2}}) {
        audio.Played.clear();
        int announced = 0;
        // The handler refers to a counter local to this pass, so it has to be removed before the
        // pass ends.
        const int id = game.SausageSwiped().Add([&announced] { ++announced; });
        // A press announces one swipe and a release outside the dead zone a second, so 31 pixels
        // give one announcement and 32 give two.
        Flick({pixels, 0});
        game.SausageSwiped().Remove(id);
        EXPECT_EQ(audio.Played.size(), sounds) << pixels;
        if (!audio.Played.empty()) {
            // Compares addresses: the fake records which settings entry was played, and Settings()
            // returns the same live object.
            EXPECT_EQ(audio.Played.front(), &Settings().Audio_Swipe);
        }
        EXPECT_EQ(announced, swiped) << pixels;
    }
}

// A part's share depends on its index distance from the closest part. For closest 2 at rest the
// weights are 0.25, 0.5, 1, 0.5, 0.25 with sum 2.5, so the centre gets 6 / 2.5 = 2.4 and each end
// 0.6.
TEST_F(SwipeTest, TheSwipeIsSharedByTheWeightTablesBlendedByHowFastTheBodyTurns) {
    // Without joints and contacts every part keeps exactly the share of the push it was given.
    for (CharacterJoint* joint : player->GetGameObject().GetComponentsInChildren<CharacterJoint>(true)) {
        DestroyImmediate(joint);
    }
    for (const auto& collider : player->BodyColliders) {
        collider->SetEnabled(false);
    }
    struct Case {
        int closest;
        float blend; // 0: the still table, 1: the turning table
    };
    const std::vector<float> still = Settings().NoRotationWeights;
    const std::vector<float> turning = Settings().MaxRotationWeights;
    for (auto [closest, blend] : {Case{2, 0.0f}, {0, 0.0f}, {2, 1.0f}, {4, 0.5f}}) {
        for (const auto& part : player->BodyParts) {
            part->SetAngularVelocity({0, 0, blend > 0.0f ? 3.0f : 0.0f});
        }
        // The body turns for two frames before RotationDelta is read, so the delta reflects the
        // spin just set.
        Frames(2);
        const float turned = player->RotationDelta();
        ASSERT_EQ(turned > 0.0f, blend > 0.0f) << closest;
        if (blend > 0.0f) {
            // Sets the limit from the turn actually measured, so that turned / limit equals the
            // wanted blend: for 0.5 the limit becomes twice the measured turn.
            Settings().MaxFrameRotationValue = turned / blend;
        }
        std::array<float, 5> weights{};
        float sum = 0.0f;
        for (int i = 0; i < 5; ++i) {
            const auto d = static_cast<size_t>(std::abs(i - closest));
            // Interpolates between the two tables. With closest 4 and blend 0.5, part 3 gets 0.5 +
            // (0.75 - 0.5) * 0.5 = 0.625.
            weights[static_cast<size_t>(i)] = still[d] + (turning[d] - still[d]) * blend;
            sum += weights[static_cast<size_t>(i)];
        }
        // Velocities are not cleared between these cases, so the expected shares hold only because
        // Move drops the old motion before it pushes.
        player->Move(1.0f, glm::vec2(1, 0), closest, true);
        Frames(1);
        for (int i = 0; i < 5; ++i) {
            const auto& part = player->BodyParts[static_cast<size_t>(i)];
            // Dividing by the sum keeps the whole push at FULL_PUSH, whichever part is closest and
            // whatever the blend.
            EXPECT_NEAR(part->Velocity().x * part->Mass, weights[static_cast<size_t>(i)] / sum * FULL_PUSH,
                        0.01f)
                << "closest " << closest << " blend " << blend << " part " << i;
        }
    }
}

// The finger goes 200 pixels left, then ends 300 above its start. Only start and end count, so the
// push is straight up, and full because 300 exceeds 256.
TEST_F(SwipeTest, ReleaseControlAimsFromTouchStartToReleaseAndIgnoresTheWayBetween) {
    const glm::vec2 start = PixelOf({0, 0});
    Press(start);
    Hold(start + glm::vec2(-200, 0));
    Frames(1);
    EXPECT_NEAR(glm::length(Momentum(*player)), 0.0f, 1e-4f) << "hold events do nothing without hold control";
    Release(start + glm::vec2(0, 300));
    Frames(1);
    const glm::vec3 p = Momentum(*player);
    EXPECT_NEAR(p.x, 0.0f, 0.02f);
    EXPECT_NEAR(p.y, FULL_PUSH, 0.02f);
    EXPECT_EQ(player->ClosestBodyPartIndex(), -1) << "a successful release ends the swipe";
}

// With hold control every move of the finger pushes at once, and the release adds a last push only
// if the finger was still moving.
TEST_F(SwipeTest, HoldControlDragsEveryFrameAndPushesAgainOnlyWhenReleasedMoving) {
    Remote().HoldControl = true;
    struct Case {
        bool restBeforeRelease;
        bool finalPush;
    };
    for (auto [rest, finalPush] : {Case{false, true}, {true, false}}) {
        for (const auto& part : player->BodyParts) {
            part->SetVelocity(glm::vec3(0.0f));
        }
        glm::vec2 at = PixelOf({0, 0});
        Press(at);
        for (int i = 0; i < 4; ++i) {
            at += glm::vec2(0, 20);
            Hold(at);
            // A frame after each hold lets the physics apply that push before the next one comes.
            Frames(1);
        }
        EXPECT_GT(Momentum(*player).y, 0.1f) << "each hold event pushes along the finger";
        at += glm::vec2(40, 0); // the last movement is sideways
        Hold(at);
        Frames(1);
        if (rest) {
            // A second hold at the same pixel means no movement since the last one, so the release
            // counts as resting.
            Hold(at);
        }
        const glm::vec3 before = Momentum(*player);
        Release(at);
        Frames(1);
        const glm::vec3 after = Momentum(*player);
        // Strength and direction have different sources. The strength is the straight distance
        // from start to release, sqrt(40² + 80²) = 89.4 of 256 pixels, or about 0.35 * 6 = 2.1,
        // not the length of the path; the direction is that of the last movement.
        if (finalPush) {
            // Velocities are cancelled, then the push measured from the start (120 px of 256) goes sideways.
            EXPECT_NEAR(after.x, FULL_PUSH * glm::length(glm::vec2(40, 80)) / 256.0f, 0.05f);
            EXPECT_NEAR(after.y, 0.0f, 0.05f);
        } else {
            // The release leaves the upward motion from the drag as it was, within five percent.
            EXPECT_NEAR(after.y, before.y, 0.05f * std::abs(before.y) + 0.01f)
                << "no final push after a rest";
        }
    }
}

// The kill carries no force, so any momentum afterwards could only come from the swipe. An index
// of -1 means no swipe is in progress.
TEST_F(SwipeTest, TouchesOfADeadPlayerNeverSwipe) {
    player->KillPlayer({0, 0, 0}, nullptr);
    Flick({256, 0});
    EXPECT_NEAR(glm::length(Momentum(*player)), 0.0f, 1e-4f);
    EXPECT_EQ(player->ClosestBodyPartIndex(), -1);
}

// A point at -0.75 is equally far from the parts at -1 and -0.5 and must pick index 0. A point
// beyond the end, such as 5, picks the last part.
TEST_F(SwipeTest, ClosestPartTiesGoToTheLowerIndex) {
    struct Case {
        float x;
        int part;
    };
    // Parts sit at x = -1, -0.5, 0, 0.5, 1.
    for (auto [x, part] : {Case{-0.75f, 0}, {-0.25f, 1}, {0.25f, 2}, {0.75f, 3}, {5.0f, 4}}) {
        // The height of 0.3 is the same for all the parts, so it does not change which is closest.
        EXPECT_EQ(player->FindClosestToTouchBodyPart({x, 0.3f, 0}), part) << x;
    }
    // A controller without body parts has nothing to pick and returns -1 rather than an index.
    auto* empty = GameObject::Create("Empty")->AddComponent<PlayerController>();
    EXPECT_EQ(empty->FindClosestToTouchBodyPart({0, 0, 0}), -1);
}

// A reduced body normally has half the mass and gets the push divided by 2.5, so 6 becomes 2.4.
// With the debug flag both mass and push stay full, though the scale still halves.
TEST_F(SwipeTest, ASmallBodyGetsLessForceUnlessTheDebugFlagIsSet) {
    struct Case {
        bool debug;
        float mass;
        float momentum; // in units of a full push
    };
    for (auto [debug, mass, share] : {Case{true, 1.0f, 1.0f}, {false, 0.5f, 1.0f / 2.5f}}) {
        PlayerController::SausageSizeChangedByDebug = debug;
        // The second pass starts with the body reduced by the first, so it is brought back to full
        // size before it is reduced again under the new flag.
        player->ApplySize(SizeType::Default, true, true);
        player->ApplySize(SizeType::Reduce, true, true);
        for (const auto& part : player->BodyParts) {
            EXPECT_FLOAT_EQ(part->Mass, mass) << debug;
            part->SetVelocity(glm::vec3(0.0f));
        }
        EXPECT_FLOAT_EQ(player->GetTransform().LocalScale().x, 0.5f);
        player->Move(1.0f, glm::vec2(1, 0), 2, true);
        Frames(1);
        EXPECT_NEAR(Momentum(*player).x, share * FULL_PUSH, 0.02f) << debug;
    }
}

// The factor is 1 / timeScale but never under 1: 0.5 doubles the push and 0.25 makes it four times
// as strong, while 1.8 leaves it alone.
TEST_F(SwipeTest, SlowMotionStrengthensTheSwipeAndAStoppedClockPushesNothing) {
    struct Case {
        float timeScale;
        float factor;
    };
    for (auto [timeScale, factor] : {Case{1.8f, 1.0f}, {1.0f, 1.0f}, {0.5f, 2.0f}, {0.25f, 4.0f}}) {
        Time::SetTimeScale(timeScale);
        for (const auto& part : player->BodyParts) {
            part->SetVelocity(glm::vec3(0.0f));
        }
        player->Move(1.0f, glm::vec2(0, 1), 2, true);
        // Dividing by the scale makes each frame last 0.03 game seconds, for example 0.12 real
        // seconds at 0.25.
        engine->RunFrames(1, 0.03 / timeScale); // at least one step at any of these scales
        EXPECT_NEAR(Momentum(*player).y, factor * FULL_PUSH, 0.02f * factor) << timeScale;
    }
    // Five parts of mass 1 moving at 1 give a momentum of 5 along x, which shows below whether
    // Move touched them.
    for (const auto& part : player->BodyParts) {
        part->SetVelocity({1, 0, 0});
    }
    Time::SetTimeScale(0.0f);
    // Move still reports success with the clock stopped, although it neither cancels velocities
    // nor queues a force.
    EXPECT_TRUE(player->Move(1.0f, glm::vec2(0, 1), 2, true));
    Time::SetTimeScale(1.0f);
    Frames(1);
    const glm::vec3 p = Momentum(*player);
    EXPECT_NEAR(p.x, 5.0f, 0.05f) << "velocities were not cancelled";
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "no force was queued";
}

// The flag decides whether the body returns to its rest pose and is lifted, or keeps its pose and
// place. Either way the speeds halve, here (4, -2) to (2, -1) and a spin of 2 to 1.
TEST_F(PlayerTest, ReducingRePosesAndLiftsTheBodyOrKeepsItsPoseAndHalvesTheVelocitiesEitherWay) {
    struct Case {
        bool dontPushUp;
    };
    for (auto [dontPushUp] : {Case{false}, {true}}) {
        auto* player = SpawnPlayer({0, 0, 0});
        player->SetGravityActive(false);
        std::vector<glm::vec3> rest;
        for (const auto& part : player->BodyParts) {
            rest.push_back(part->GetTransform().LocalPosition());
        }
        Transform& bent = player->BodyParts[4]->GetTransform();
        // Bends the last part out of the rest pose, so keeping and resetting the pose give
        // different results.
        bent.SetLocalPosition(rest[4] + glm::vec3(0, 0.3f, 0));
        // Read before the resize because the lift is measured from where the centre part was. No
        // frame runs in between, so physics cannot blur the comparison.
        const glm::vec3 centre = player->BodyParts[2]->GetTransform().Position();
        for (const auto& part : player->BodyParts) {
            part->SetVelocity({4, -2, 0});
            part->SetAngularVelocity({0, 0, 2});
        }
        player->ApplySize(SizeType::Reduce, dontPushUp, true);
        EXPECT_EQ(player->CurrentSizeType, SizeType::Reduce);
        EXPECT_FLOAT_EQ(player->GetTransform().LocalScale().x, 0.5f);
        for (size_t i = 0; i < rest.size(); ++i) {
            const auto& part = player->BodyParts[i];
            EXPECT_NEAR(glm::distance(part->Velocity(), glm::vec3(2, -1, 0)), 0.0f, 1e-4f) << dontPushUp << i;
            EXPECT_NEAR(part->AngularVelocity().z, 1.0f, 1e-4f) << dontPushUp << i;
            // The bend of 0.3 survives on part 4 only when the body is not pushed up; the other
            // parts were at rest from the start.
            const glm::vec3 expected = dontPushUp && i == 4 ? rest[4] + glm::vec3(0, 0.3f, 0) : rest[i];
            EXPECT_NEAR(glm::distance(part->GetTransform().LocalPosition(), expected), 0.0f, 1e-4f)
                << (dontPushUp ? "the pose is kept " : "the rest pose again ") << i;
        }
        if (!dontPushUp) {
            EXPECT_NEAR(glm::distance(player->GetTransform().Position(), centre + glm::vec3(0, 1, 0)), 0.0f,
                        1e-4f)
                << "the body is lifted a metre from where its centre was";
        }
        DestroyImmediate(&player->GetGameObject());
    }
}

// Without a LevelBounds the body loses below and to the side, yet not at a height of 40. With one,
// the box decides: x = 3 lies outside its right edge at 2. A fall also loses when hazards are set
// to knock instead of kill.
TEST_F(PlayerTest, LeavingTheLevelsBoundsLosesAsADeadlyContactDoes) {
    struct Case {
        glm::vec3 at;
        bool levelBounds;         // a LevelBounds of (-2, -1)..(2, 5) in the scene
        bool forceInsteadOfDeath; // hazards only knock: the fall still loses
        bool loses;
    };
    for (auto [at, levelBounds, forceInsteadOfDeath, loses] : {Case{{0, 0, 0}, false, false, false},
                                                               {{0, -4, 0}, false, false, true},
                                                               {{-8, 2, 0}, false, false, true},
                                                               {{0, 40, 0}, false, false, false},
                                                               {{0, -4, 0}, false, true, true},
                                                               {{3, 0, 0}, true, false, true},
                                                               {{0, 0, 0}, true, false, false}}) {
        // The fake accepts one verdict until it is reset, so a defeat in an earlier case would
        // otherwise block this one.
        game = {};
        Remote().ForceInsteadDeath = forceInsteadOfDeath;
        GameObject* bounds = nullptr;
        if (levelBounds) {
            bounds = GameObject::Create("Bounds");
            auto* box = bounds->AddComponent<LevelBounds>();
            box->Min = {-2, -1};
            box->Max = {2, 5};
        }
        auto* player = SpawnPlayer(at);
        // Keeps the body at the tested spot; with gravity on it could fall out of bounds by
        // itself.
        player->SetGravityActive(false);
        Frames(1);
        EXPECT_EQ(player->IsDead(), loses) << at.x << "," << at.y << " " << levelBounds;
        // 120 frames are 3.6 game seconds, more than the 1.5 between a death and its reported
        // defeat.
        Frames(120);
        EXPECT_EQ(game.Defeats, loses ? 1 : 0) << at.x << "," << at.y << " " << levelBounds;
        DestroyImmediate(&player->GetGameObject());
        if (bounds != nullptr) {
            DestroyImmediate(bounds);
        }
    }
}

TEST_F(PlayerTest, InitSetsTheClocksAndRelaysAnnounceThePlayer) {
    // Both clocks are first set to values Init must not leave, so the checks below show that Init
    // changed them.
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.01f);
    PlayerController* announced = nullptr;
    Transform* centre = nullptr;
    // Subscribed before the spawn, because the announcement is made during Init and would be
    // missed afterwards.
    game.PlayerInitialized().Add([&](PlayerController* p, Transform* t) {
        announced = p;
        centre = t;
    });
    auto* player = SpawnPlayer({0, 0, 0});
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.8f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(announced, player);
    EXPECT_EQ(centre, &player->BodyParts[2]->GetTransform());
    EXPECT_EQ(game.ScreenTouchStarted().Count(), 1);
    Destroy(&player->GetGameObject());
    Frames(1);
    // The three counts are summed: none can be negative, so a total of 0 means each relay is
    // empty.
    EXPECT_EQ(game.ScreenTouchStarted().Count() + game.ScreenTouchHold().Count() +
                  game.ScreenTouchEnded().Count(),
              0)
        << "a destroyed player leaves nothing in the game service's slots";
}

// The speed picks the sound: 20 is a hard hit, 10 a medium one and 3 a soft one, and the first two
// also shake the screen. A second hit straight after is silent.
TEST_F(PlayerTest, HitSoundsFollowTheSpeedAndKeepTheirGap) {
    auto* player = SpawnPlayer({0, 0, 0});
    // 70 frames are 2.1 game seconds.
    Frames(70); // past the first TimeBetweenSounds of game time
    const GameSettings& s = Settings();
    struct Case {
        float speed;
        const AudioServiceData* sound;
        int shakes;
    };
    int shakes = 0;
    game.ScreenShake().Add([&](float, float, float) { ++shakes; });
    for (auto [speed, sound, shaken] : {Case{20.0f, &s.Audio_Sausage_HardHit, 1},
                                        {10.0f, &s.Audio_Sausage_MediumHit, 1},
                                        {3.0f, &s.Audio_Sausage_SoftHit, 0}}) {
        audio.Played.clear();
        shakes = 0;
        player->PlayHitSound(speed);
        ASSERT_EQ(audio.Played.size(), 1u) << speed;
        EXPECT_EQ(audio.Played[0], sound) << speed;
        EXPECT_EQ(shakes, shaken) << speed;
        player->PlayHitSound(speed);
        EXPECT_EQ(audio.Played.size(), 1u) << "a second hit within the gap is silent";
        Frames(40); // 1.2 s of game time
    }
    // The gap since the last hit is over by now, so the silence below comes from the swipe
    // restarting it. The list is cleared after the Move so that it holds nothing but a possible
    // hit sound.
    player->Move(0.5f, glm::vec2(1, 0), 2, true);
    audio.Played.clear();
    player->PlayHitSound(20.0f);
    EXPECT_TRUE(audio.Played.empty()) << "a swipe silences hits for the gap";
}

// Both bodies land at 2 m/s and differ only in sideways speed, so landing alone stays silent and
// the slide at 8 is heard.
TEST_F(PlayerTest, OnlyFastPartsMakeHitSounds) {
    // The floor is 1 high and centred at -0.5, so its top is at y = 0.
    Box("Floor", {0, -0.5f, 0}, {40, 1, 4});
    struct Case {
        float speed; // along the floor, while landing at 2 m/s
        bool heard;
    };
    for (auto [speed, heard] : {Case{0.5f, false}, {8.0f, true}}) {
        auto* player = SpawnPlayer({0, 0.5f, 0});
        player->SetGravityActive(false);
        Frames(70); // past the first gap after start
        audio.Played.clear();
        for (const auto& part : player->BodyParts) {
            part->SetVelocity({speed, -2.0f, 0.0f});
        }
        // 30 frames are 0.9 game seconds, in which 2 m/s covers 1.8 units, more than the 0.5 down
        // to the floor. At 8 m/s the body slides about 7 units and stays on the 40 wide floor.
        Frames(30);
        EXPECT_EQ(!audio.Played.empty(), heard) << speed;
        DestroyImmediate(&player->GetGameObject());
    }
}

// An obstacle between two neighbouring parts makes the body stuck: the part colliders go off and
// the depenetration capsule goes on, so the body can slip free as one shape. A fork between the
// parts is not an obstacle.
TEST_F(PlayerTest, ARayBetweenPartsWedgesTheBodyUnlessItOnlyMeetsTheFork) {
    struct Case {
        const char* tag;
        bool stuck;
    };
    for (auto [tag, stuck] : {Case{"Fork", false}, {"Untagged", true}}) {
        auto* player = SpawnPlayer({0, 0, 0});
        for (const auto& part : player->BodyParts) {
            // Kinematic parts are not pushed aside by the wall, so it stays between them.
            part->IsKinematic = true;
        }
        auto* root = GameObject::Create("Obstacle");
        // The tag sits on the root, not on the wall that the ray meets, so the fork has to be
        // recognised through the wall's parent.
        root->SetTag(tag);
        // At x = -0.25 the thin wall stands midway between part 1 at -0.5 and part 2 at 0.
        auto* wall = Box("Wall", {-0.25f, 0, 0}, {0.05f, 2, 2});
        wall->GetTransform().SetParent(&root->GetTransform());
        Frames(2);
        EXPECT_EQ(player->Stuck.Value(), stuck) << tag;
        for (const auto& collider : player->BodyColliders) {
            EXPECT_EQ(collider->Enabled(), !stuck) << tag;
        }
        EXPECT_EQ(player->DepenetrationCapsule->Enabled(), stuck) << tag;
        DestroyImmediate(&player->GetGameObject());
        DestroyImmediate(root);
    }
}

// Drops the body from 6 units with one end spinning and checks that it settles: still in the plane
// z = 0, at rest, and with neighbours 0.5 apart as in the template, so no joint was torn.
TEST_F(PlayerTest, TheCharacterLandsInOnePieceInItsPlane) {
    Box("Table", {0, -0.5f, 0}, {10, 1, 4});
    auto* player = SpawnPlayer({0, 6, 0});
    player->BodyParts[0]->SetVelocity({0, 0, 0});
    player->BodyParts[4]->SetAngularVelocity({0, 0, 5}); // land unevenly
    // 300 frames are 5 real or 9 game seconds, time to fall and come to rest.
    engine->RunFrames(300, 1.0 / 60.0);
    for (int i = 0; i < 5; ++i) {
        const auto& part = player->BodyParts[static_cast<size_t>(i)];
        EXPECT_NEAR(part->Position().z, 0.0f, 1e-3f) << i;
        EXPECT_LT(glm::length(part->Velocity()), 0.05f) << i;
        EXPECT_GT(part->Position().y, 0.1f) << i << " rests on the table";
        if (i > 0) {
            const float gap =
                glm::distance(part->Position(), player->BodyParts[static_cast<size_t>(i - 1)]->Position());
            EXPECT_NEAR(gap, 0.5f, 0.05f) << "joint " << i << " holds";
        }
    }
    EXPECT_FALSE(player->Stuck.Value());
}
