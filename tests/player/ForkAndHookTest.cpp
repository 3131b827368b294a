/*
 * Tests how a sausage gets impaled on a fork, how that leads to victory or prevents a defeat, and
 * how hooks catch and release a body. The fork tests make the body parts kinematic and move the
 * root a little each frame, so contact happens at a known place; the hook tests leave the body to
 * physics. Results are read back from the fake game service, which counts verdicts and stamps them
 * with a clock. Cases inside a loop share one engine, so each has to destroy its objects, and
 * reset the fake where it checks verdicts, before the next begins.
 */
#include "PlayerFixture.h"

#include "platform/physics/Collider.h"
#include "platform/physics/FixedJoint.h"
#include "player/EyeController.h"
#include "player/ForkController.h"
#include "player/HookObject.h"
#include "player/LevelBounds.h"

using namespace Platform;
using Testing::PlayerTest;

class ForkTest : public PlayerTest {
protected:
    ForkController* SpawnFork(const std::string& name = "fork/Default") {
        auto made = Templates::Instantiate(name, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(made) << made.Error();
        return made.Value()->GetComponent<ForkController>();
    }

    /// A player whose parts follow its root, so a test can steer it exactly.
    PlayerController* SteeredPlayer(glm::vec3 position) {
        // Kinematic parts ignore gravity and contact forces, so the body goes exactly where
        // Translate puts the root.
        auto* player = SpawnPlayer(position);
        for (const auto& part : player->BodyParts) {
            part->IsKinematic = true;
        }
        return player;
    }

    // Runs a frame after every small move, so the physics sees each position in between. One big
    // jump could carry the body past the contact being tested.
    void Steer(PlayerController& player, glm::vec3 perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            player.GetTransform().Translate(perFrame);
            Frames(1);
        }
    }
};

TEST_F(ForkTest, APartSticksOnlyFromAboveAndOnlyOnAForkOfItsSize) {
    struct Case {
        const char* fork;
        SizeType size;
        bool fromAbove;
        bool sticks;
    };
    for (auto [forkName, size, fromAbove, sticks] : {Case{"fork/Default", SizeType::Default, true, true},
                                                     {"fork/Default", SizeType::Default, false, false},
                                                     {"fork/Default", SizeType::Reduce, true, false},
                                                     {"fork/Small", SizeType::Reduce, true, true},
                                                     {"fork/Small", SizeType::Default, true, false}}) {
        auto* fork = SpawnFork(forkName);
        auto* player = SteeredPlayer(fromAbove ? glm::vec3(0, 3, 0) : glm::vec3(-3, 1.2f, 0));
        // The first true is the flag that keeps the body from being lifted a metre when it
        // shrinks, so a reduced sausage still starts from the height chosen above.
        player->ApplySize(size, true, true);
        if (fromAbove) {
            // 45 moves of 0.05 lower the root by 2.25, from y = 3 to 0.75.
            Steer(*player, {0, -0.05f, 0}, 45);
        } else {
            // 40 moves of 0.05 bring the root from x = -3 to -1. The default body reaches one unit
            // ahead of its root, so its leading part ends at x = 0, level with the fork's origin.
            Steer(*player, {0.05f, 0, 0}, 40);
        }
        const std::string label = std::string(forkName) + (fromAbove ? " above " : " side ") +
                                  (size == SizeType::Default ? "default" : "reduce");
        EXPECT_EQ(fork->SausageOnFork(), sticks) << label;
        EXPECT_EQ(player->OnFork(), sticks) << label;
        // The player goes first because an impaled sausage hangs under the fork. Destroying the
        // fork first could take the player with it and leave this pointer dangling.
        DestroyImmediate(&player->GetGameObject());
        DestroyImmediate(&fork->GetGameObject());
        Frames(1);
    }
}

// Measures the delay between sticking and victory on the real clock, then checks what victory
// changes in the scene and that the verdict stays single.
TEST_F(ForkTest, VictoryComesStickTimePlusAFramePlusHalfARealSecondAfterSticking) {
    GameObject::Create("Construction");
    auto* borders = GameObject::Create("Borders");
    auto* fork = SpawnFork();
    // The eye's object is kept now because the fork's reference to the eye component is empty
    // after victory, while the object still has to be checked.
    GameObject* leftEye = &fork->LeftEye->GetGameObject();
    auto* player = SteeredPlayer({0, 2.2f, 0});
    // A negative start value lets the ASSERT_GE below tell "never stuck" from a real time stamp.
    double stuckAt = -1.0;
    player->OnForkAction.Add([&] { stuckAt = Time::RealtimeSinceStartup(); });
    Steer(*player, {0, -0.05f, 0}, 20);
    ASSERT_GE(stuckAt, 0.0);
    EXPECT_EQ(game.Victories, 0);
    ASSERT_TRUE(engine->RunUntil([&] { return game.Victories > 0; }, 5.0));
    const double frame = 1.0 / 60.0;
    // SausageStickTime counts game seconds, and the game runs at 1.8 times real speed, so dividing
    // by 1.8 gives real seconds. The final 0.5 is already real time and is not divided.
    const double expected = Settings().SausageStickTime / 1.8 + frame + 0.5;
    EXPECT_NEAR(game.VictoryRealTime - stuckAt, expected, 2 * frame);
    EXPECT_TRUE(fork->Win());
    EXPECT_EQ(fork->GetTransform().Position(), Settings().ForkWinPosition);
    EXPECT_FALSE(GameObject::Find("Construction")) << "the first level root found is hidden";
    EXPECT_TRUE(borders->ActiveSelf()) << "only one of them";
    Frames(1);
    EXPECT_FALSE(fork->LeftEye) << "the fork's eyes stop at victory";
    EXPECT_FALSE(fork->RightEye);
    fork->SetFaceActive(false);
    EXPECT_FALSE(leftEye->ActiveSelf()) << "their objects still hide with the face";
    Frames(60);
    EXPECT_EQ(game.Victories, 1);
    EXPECT_EQ(game.Defeats, 0);
}

// The expected pupil follows 100 - 5 * distance, kept at 0 or more: 10 units give 50, 0.5 gives
// 97.5, and 30 would give -50 but shows as 0.
TEST_F(ForkTest, TheForksEyesWatchTheSausageAndWidenAsItComesNear) {
    struct Case {
        float distance, pupil;
    };
    auto* fork = SpawnFork();
    ASSERT_TRUE(fork->LeftEye && fork->RightEye);
    auto* player = SteeredPlayer({-20, 0, 0});
    // The relay passes the body's centre transform, and both eyes are then expected to target that
    // centre's object rather than the player's root.
    game.PlayerInitialized().Invoke(player, player->GetBodyCenter());
    EXPECT_EQ(fork->LeftEye->target.Get(), &player->GetBodyCenter()->GetGameObject());
    EXPECT_EQ(fork->RightEye->target.Get(), &player->GetBodyCenter()->GetGameObject());
    for (auto [distance, pupil] : {Case{20, 0}, {10, 50}, {5, 75}, {30, 0}, {0.5f, 97.5f}}) {
        // Moves the root by the difference between the wanted and the present centre, so the
        // centre itself lands at x = -distance whatever the previous case left.
        player->GetTransform().Translate(glm::vec3(-distance, 0, 0) - player->GetBodyCenter()->Position());
        Frames(60);
        EXPECT_NEAR(fork->LeftEye->pupilSize, pupil, 0.5f) << distance;
        EXPECT_NEAR(fork->RightEye->pupilSize, pupil, 0.5f) << distance;
    }
    // PupilGoal is checked directly because the eye's own value hides the negative result.
    EXPECT_EQ(ForkController::PupilGoal(30.0f), -50.0f) << "the goal extrapolates; the eye clamps it";
}

TEST_F(ForkTest, TheForksFaceFollowsTheStoredSettingAndTheToggle) {
    // Has to be stored before the fork is spawned, since the test expects the fork to come up with
    // this setting.
    Norvo::Storage::Storage::Data().ShowFaces = false;
    auto* fork = SpawnFork();
    auto* player = SteeredPlayer({-5, 0, 0});
    game.PlayerInitialized().Invoke(player, player->GetBodyCenter());
    GameObject* eyes[] = {&fork->LeftEye->GetGameObject(), &fork->RightEye->GetGameObject()};
    for (bool shown : {false, true, false}) {
        // When the mouth already starts hidden, the first pass calls nothing and so checks the
        // stored setting. The next two passes go through SetFaceActive, once on and once off.
        if (shown != fork->Mouth->ActiveSelf()) {
            fork->SetFaceActive(shown);
        }
        EXPECT_EQ(eyes[0]->ActiveSelf(), shown);
        EXPECT_EQ(eyes[1]->ActiveSelf(), shown);
        EXPECT_EQ(fork->Mouth->ActiveSelf(), shown);
    }
}

TEST_F(ForkTest, VictoryOnASmallForkShowsTheSausageFullSizeWithoutReposingIt) {
    struct Case {
        const char* fork;
        SizeType size;
    };
    for (auto [forkName, size] :
         {Case{"fork/Default", SizeType::Default}, {"fork/Small", SizeType::Reduce}}) {
        // Assigning in place keeps the address registered with Services valid, while clearing the
        // counters, the game-over latch and all subscribers. It must precede the spawns, or their
        // subscriptions would be lost.
        game = {};
        auto* fork = SpawnFork(forkName);
        auto* player = SteeredPlayer({0, 3.0f, 0});
        // Scale and mass are read before ApplySize, so they are the full-size values that victory
        // has to bring back.
        const glm::vec3 fullScale = player->GetTransform().LocalScale();
        const float fullMass = player->BodyParts[0]->Mass;
        player->ApplySize(size, true, true);
        Steer(*player, {0, -0.05f, 0}, 40);
        ASSERT_TRUE(player->OnFork()) << forkName;
        ASSERT_TRUE(engine->RunUntil([&] { return game.Victories > 0; }, 5.0)) << forkName;
        // The pose is taken at the moment of victory, one frame before the size is checked. Local
        // positions are used because a change of the root's scale alone leaves them as they were.
        std::vector<glm::vec3> before;
        for (const auto& part : player->BodyParts) {
            before.push_back(part->GetTransform().LocalPosition());
        }
        Frames(1);
        EXPECT_EQ(player->CurrentSizeType, SizeType::Default) << forkName;
        EXPECT_EQ(player->GetTransform().LocalScale(), fullScale) << forkName;
        EXPECT_FLOAT_EQ(player->BodyParts[0]->Mass, fullMass) << forkName;
        EXPECT_EQ(fork->GetTransform().LocalScale(), glm::vec3(1.0f)) << forkName;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(player->BodyParts[i]->GetTransform().LocalPosition(), before[i])
                << "not re-posed " << i;
        }
        DestroyImmediate(&fork->GetGameObject()); // the impaled sausage hangs under it
        Frames(1);
    }
}

// A killed body gets its defeat after 1.5 game seconds, but a body that lands on the fork in that
// time wins instead.
TEST_F(ForkTest, DeathReportsDefeatAfterOneAndAHalfSecondsUnlessTheBodyIsImpaledMeanwhile) {
    struct Case {
        bool impale;
    };
    for (auto [impale] : {Case{false}, {true}}) {
        game = {};
        auto* fork = SpawnFork();
        auto* player = SteeredPlayer({0, 3.0f, 0});
        Frames(1);
        const double killedAt = Time::GameTime();
        player->KillPlayer({0, 0, 0}, nullptr);
        EXPECT_TRUE(player->IsDead());
        if (impale) {
            // 20 frames are about 0.6 game seconds at a time scale of 1.8, so the body sticks well
            // before the 1.5 second defeat is due.
            Steer(*player, {0, -0.05f, 0}, 20);
        }
        // 240 frames are 4 real or 7.2 game seconds, long enough for either verdict to arrive.
        Frames(240);
        EXPECT_EQ(game.Victories, impale ? 1 : 0) << impale;
        EXPECT_EQ(game.Defeats, impale ? 0 : 1) << impale;
        if (!impale) {
            // DefeatGameTime is on the game clock, as killedAt is. One frame is 0.03 game seconds,
            // so the tolerance of 0.04 allows for a defeat noticed one frame late.
            EXPECT_NEAR(game.DefeatGameTime - killedAt, 1.5, 0.04);
        }
        DestroyImmediate(&player->GetGameObject());
        DestroyImmediate(&fork->GetGameObject());
    }
}

// With the remote flag set, KillPlayer turns into a push. Gravity is off, so the two knocks of 5
// are the only source of vertical momentum and must add up to 5, then 10.
TEST_F(ForkTest, ForceInsteadDeathOnlyKnocksThePart) {
    Remote().ForceInsteadDeath = true;
    auto* player = SpawnPlayer({0, 0, 0});
    player->SetGravityActive(false);
    Frames(2);
    for (int knock = 1; knock <= 2; ++knock) {
        player->KillPlayer({0, 5, 0}, player->BodyParts[1].Get());
        Frames(1);
        EXPECT_NEAR(Momentum(*player).y, 5.0f * static_cast<float>(knock), 0.05f) << knock;
    }
    EXPECT_FALSE(player->IsDead());
    // 180 frames are 5.4 game seconds, well past the 1.5 after which a real death would report a
    // defeat.
    Frames(180);
    EXPECT_EQ(game.Defeats, 0);
}

// ServicesEvents::OnVictory is static and outlives the fork, so a handler left in it would later
// run on a destroyed object.
TEST_F(ForkTest, AFinishedForkLeavesNothingInThePersistentEvents) {
    game.RaiseOnVictory = false; // the level ends another way
    auto* fork = SpawnFork();
    Frames(1);
    EXPECT_EQ(game.PlayerInitialized().Count(), 1);
    fork->SetWinFork();
    EXPECT_EQ(ServicesEvents::OnVictory.Count(), 1);
    Destroy(&fork->GetGameObject());
    Frames(1);
    EXPECT_EQ(ServicesEvents::OnVictory.Count(), 0);
    EXPECT_EQ(game.PlayerInitialized().Count(), 0);
    // Nothing is expected of this call except that it returns without reaching the fork.
    ServicesEvents::Victory(false); // a later level's victory must not reach the destroyed fork
}

// Spawns hooks from templates and lets a free body fall on them, so a catch comes from real
// contact. Direct calls to StickBodyPartOnHook then probe when a catch is refused.
class HookTest : public PlayerTest {
protected:
    HookObject* SpawnHook(const std::string& name, glm::vec3 position) {
        auto made = Templates::Instantiate(name, position, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(made) << made.Error();
        return made.Value()->GetComponent<HookObject>();
    }

    /// Flicks the centre part upward, one full swipe.
    void FlickUp(PlayerController& player, glm::vec2 direction = {0, 1}) {
        const glm::vec3 centre = player.Position();
        const glm::vec2 start = PixelOf({centre.x, centre.y});
        Press(start);
        // 256 pixels is MaxSwipeDistance (0.25) of the 1024 pixel width, so a unit direction gives
        // a swipe of full strength.
        Release(start + direction * 256.0f);
    }
};

TEST_F(HookTest, AFreezingHookPinsThePartAndRefusesToCatchRightAfterARelease) {
    auto* hook = SpawnHook("hooks/Hook", {0, 0, 0});
    auto* player = SpawnPlayer({0, 0.8f, 0});
    ASSERT_TRUE(engine->RunUntil([&] { return player->IsHooked(); }, 2.0));
    Collider* held = nullptr;
    for (const auto& part : player->BodyParts) {
        // SpawnPlayer leaves the parts dynamic, so the kinematic one is the part the hook has
        // pinned.
        if (part->IsKinematic) {
            held = part->GetComponent<Collider>();
        }
    }
    ASSERT_NE(held, nullptr) << "the touching part is pinned";
    // Placed far from the body, so it can catch nothing by contact and answers only to the direct
    // calls below.
    auto* other = SpawnHook("hooks/Hook", {5, 5, 0});
    EXPECT_FALSE(player->StickBodyPartOnHook(*held, *other)) << "one hook at a time";

    FlickUp(*player);
    // Takes the first hook out of play, so it cannot catch the body again while the refusals are
    // tested.
    hook->GetGameObject().SetActive(false);
    EXPECT_FALSE(player->IsHooked());
    EXPECT_FALSE(held->AttachedRigidbody()->IsKinematic);
    EXPECT_FALSE(player->StickBodyPartOnHook(*held, *other)) << "no hook right after a release";
    // Five frames are 0.083 real seconds, still inside 0.1, and two more make 0.117. In game time
    // the first five would already be 0.15, so this also shows that the wait runs on the real
    // clock.
    engine->RunFrames(5, 1.0 / 60.0);
    EXPECT_FALSE(player->StickBodyPartOnHook(*held, *other)) << "still inside 0.1 s of real time";
    engine->RunFrames(2, 1.0 / 60.0);
    EXPECT_TRUE(player->StickBodyPartOnHook(*held, *other));
}

TEST_F(HookTest, ACarryingHookHoldsTheBodyOnAJointAndIsFlungOnRelease) {
    // No table here: the hook sinks under the hanging body for longer than a level's bounds allow.
    auto* bounds = GameObject::Create("Bounds")->AddComponent<LevelBounds>();
    bounds->Min = {-100, -100};
    auto* hook = SpawnHook("hooks/CarryHook", {0, 0, 0});
    auto* player = SpawnPlayer({0, 0.8f, 0});
    ASSERT_TRUE(engine->RunUntil([&] { return hook->ConnectedPlayer(); }, 2.0));
    ASSERT_NE(hook->Joint(), nullptr);
    Rigidbody* carried = hook->Joint()->ConnectedBody.Get();
    ASSERT_NE(carried, nullptr);
    EXPECT_FALSE(carried->IsKinematic) << "a carrying hook does not freeze the part";
    // The distance between hook and part is compared, not their positions, because both sink
    // together.
    const float gap = glm::distance(carried->Position(), hook->GetTransform().Position());
    Frames(30);
    EXPECT_NEAR(glm::distance(carried->Position(), hook->GetTransform().Position()), gap, 0.15f)
        << "the body hangs on the hook instead of falling away";

    FlickUp(*player, {1, 0});
    Frames(1);
    EXPECT_EQ(hook->Joint(), nullptr);
    EXPECT_FALSE(hook->ConnectedPlayer());
    // The swipe goes to the right, so the hook's own body must be thrown along positive x.
    EXPECT_GT(hook->GetComponent<Rigidbody>()->Velocity().x, 90.0f);
}
