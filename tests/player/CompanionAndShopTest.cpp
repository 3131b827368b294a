/*
 * Exercises the companion that watches the player and the sausage preview shown in the shop. The
 * companion tests fire the game's events by hand (init, player announcement, fork, loss, victory)
 * and read back animation tracks, recorded sounds and handler counts. Animation track 0 carries
 * the location colours and track 1 the mood. Where a spawned player has to be noticed by itself,
 * the companion is made and the init fired before the spawn. The shop tests register a fake box as
 * a service and step game time in fixed frames, because emotes and hops run on random timers.
 */
#include "PlayerFixture.h"

#include "frame/IRenderBoxes.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/engine/Random.h"
#include "player/DudeController.h"
#include "player/EyeController.h"

using namespace Platform;
using Testing::InSet;
using Testing::PlayerTest;

class CompanionTest : public PlayerTest {
protected:
    // Leaves a single colour entry in the settings. The test for a location without colours
    // depends on this, as it rewrites just the front entry.
    void SetUp() override {
        PlayerTest::SetUp();
        UnlockLocationData kitchen;
        kitchen.Type = LocationType::Kitchen;
        kitchen.Animation = "colour_kitchen";
        Settings().UnlockLocations = {kitchen};
    }

    /// A companion at a position with a code-built skeleton, its look points and its three moods.
    DudeController* MakeDude(glm::vec3 at = glm::vec3(0.0f)) {
        auto* object = GameObject::Create("Dude");
        // Kept inactive until the skeleton, animation sets and look points are in place, because
        // the companion picks an idle mood as soon as it becomes active, before a frame has run.
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        auto* skeleton = object->AddComponent<SkeletonAnimation>();
        skeleton->SetAnimations({{"idle_a", 1.0f},
                                 {"idle_b", 1.0f},
                                 {"win_a", 1.0f},
                                 {"lose_a", 1.0f},
                                 {"colour_kitchen", 1.0f}});
        auto* dude = object->AddComponent<DudeController>();
        dude->DudeAnimation = skeleton;
        dude->IdleAnimations = {"idle_a", "idle_b"};
        dude->WinAnimations = {"win_a"};
        dude->LoseAnimations = {"lose_a"};
        dude->IKFollowPoint = GameObject::Create("Look");
        dude->IKUpFollowPoint = GameObject::Create("LookUp");
        // Height and depth differ from those of the players spawned here, so a test can tell that
        // the up point is moved along x alone.
        dude->IKUpFollowPoint->GetTransform().SetPosition({7, 2, -3});
        object->SetActive(true);
        return dude;
    }

    [[nodiscard]] static std::string Mood(const DudeController& dude) {
        return dude.DudeAnimation->CurrentAnimation(1);
    }
};

TEST_F(CompanionTest, IdlesUntilTheGameInitsThenWearsTheLocationColoursAndStartsTheBirds) {
    // The seed makes the random idle pick repeatable, yet the check accepts either name so that it
    // does not depend on the order of draws.
    Random::InitState(5);
    auto* dude = MakeDude();
    EXPECT_TRUE(InSet(dude->IdleAnimations, Mood(*dude))) << Mood(*dude);
    Frames(1);
    EXPECT_EQ(dude->DudeAnimation->CurrentAnimation(0), "") << "no colours before the game-wide init";

    ServicesEvents::Init();
    EXPECT_TRUE(dude->inited);
    EXPECT_EQ(dude->animColorName, "colour_kitchen");
    EXPECT_EQ(audio.Sources, std::vector<std::string>{"play Birds loop"});
    EXPECT_EQ(ServicesEvents::OnInit.Count(), 0) << "the init is taken once";
    // Having taken the init, the companion now waits for a player to be announced.
    EXPECT_EQ(game.PlayerInitialized().Count(), 1);
    Frames(1);
    EXPECT_EQ(dude->DudeAnimation->CurrentAnimation(0), "colour_kitchen");
    EXPECT_TRUE(InSet(dude->IdleAnimations, Mood(*dude))) << "colours and moods use separate tracks";

    // Overwrites the colour track from outside. One frame later the colours must be back, so
    // setting them a single time at init would not be enough.
    dude->DudeAnimation->SetAnimation(0, "idle_a", true);
    Frames(1);
    EXPECT_EQ(dude->DudeAnimation->CurrentAnimation(0), "colour_kitchen") << "the colours come back";

    ServicesEvents::Victory(false);
    EXPECT_EQ(audio.Sources.back(), "stop Birds");
}

TEST_F(CompanionTest, ALocationWithoutAnEntryKeepsTheSkeletonsOwnColours) {
    // Turns the one entry into another location, so the lookup finds no match. The init must still
    // complete, with an empty name and track 0 left alone.
    Settings().UnlockLocations.front().Type = LocationType::Garage;
    auto* dude = MakeDude();
    ServicesEvents::Init();
    Frames(2);
    EXPECT_TRUE(dude->inited);
    EXPECT_EQ(dude->animColorName, "");
    EXPECT_EQ(dude->DudeAnimation->CurrentAnimation(0), "");
}

TEST_F(CompanionTest, CheersTheForkAndSulksAtDeathWithTheirSounds) {
    auto* dude = MakeDude();
    ServicesEvents::Init();
    auto* player = SpawnPlayer({0, 0, 0});
    ASSERT_EQ(dude->Player(), player);
    EXPECT_EQ(dude->Target(), &player->GetBodyCenter()->GetGameObject());

    // No frame runs between the event and the checks, so mood and sound have to change inside the
    // handler itself.
    player->OnForkAction.Invoke();
    EXPECT_EQ(Mood(*dude), "win_a");
    ASSERT_FALSE(audio.Played.empty());
    // Compares addresses: the recorded sound must be the very asset held in the settings.
    EXPECT_EQ(audio.Played.back(), &Settings().Audio_Happy);

    player->OnLoseAction.Invoke();
    EXPECT_EQ(Mood(*dude), "lose_a");
    EXPECT_EQ(audio.Played.back(), &Settings().Audio_Sad);
}

TEST_F(CompanionTest, ARestartedPlayerReplacesTheOneWatched) {
    auto* dude = MakeDude();
    ServicesEvents::Init();
    auto* first = SpawnPlayer({0, 0, 0});
    // Taken after the spawn, so it includes the companion's handler. Expecting one less later on
    // leaves room for handlers owned by others.
    const int firstHandlers = first->OnForkAction.Count();
    auto* second = SpawnPlayer({0, 3, 0});
    EXPECT_EQ(dude->Player(), second);
    EXPECT_EQ(first->OnForkAction.Count(), firstHandlers - 1);
    first->OnForkAction.Invoke();
    EXPECT_TRUE(InSet(dude->IdleAnimations, Mood(*dude))) << "the old player no longer moves it";
}

TEST_F(CompanionTest, TheLookPointFollowsTheSausageButNeverBelowTheCompanionNorMoreThan25Above) {
    struct Case {
        float dudeY;
        float lookY;
    };
    auto* dude = MakeDude();
    ServicesEvents::Init();
    auto* player = SpawnPlayer({2, 0, 0});
    // Without gravity, and with no frames run below, the target stays where it was read, and each
    // case moves the companion alone.
    player->SetGravityActive(false);
    const glm::vec3 target = dude->Target()->GetTransform().Position();
    // The look height is the target's, held between the companion's height and 25 above it. With
    // the target at height t, a companion at t - 10 allows t - 10 to t + 15 and gives t; one at t
    // + 5 gives its own height; one at t - 40 gives t - 15.
    for (auto [dudeY, lookY] :
         {Case{target.y - 10, target.y}, {target.y + 5, target.y + 5}, {target.y - 40, target.y - 15}}) {
        dude->GetTransform().SetPosition({0, dudeY, 0});
        dude->FollowTarget();
        const glm::vec3 look = dude->IKFollowPoint->GetTransform().Position();
        EXPECT_NEAR(look.x, target.x, 1e-5f) << dudeY;
        EXPECT_NEAR(look.y, lookY, 1e-4f) << dudeY;
        EXPECT_NEAR(look.z, target.z, 1e-5f) << dudeY;
        const glm::vec3 up = dude->IKUpFollowPoint->GetTransform().Position();
        EXPECT_NEAR(up.x, target.x, 1e-5f) << dudeY;
        EXPECT_EQ(up.y, 2.0f) << "the up point keeps its height and depth";
        EXPECT_EQ(up.z, -3.0f);
    }
}

TEST_F(CompanionTest, ADestroyedCompanionLeavesNoHandlerAndIgnoresEveryEvent) {
    // The first pass destroys a companion still waiting for the init, the second one that already
    // watches a player. Each state holds different handlers that have to be released.
    for (bool initedFirst : {false, true}) {
        auto* player = SpawnPlayer({0, 0, 0});
        // Counted before the companion exists, so the later comparison shows that it left nothing
        // behind.
        const int forkHandlers = player->OnForkAction.Count();
        const int loseHandlers = player->OnLoseAction.Count();
        auto* dude = MakeDude();
        if (initedFirst) {
            ServicesEvents::Init();
            // The player was spawned before the companion, which therefore missed the announcement
            // and gets it repeated here.
            game.PlayerInitialized().Invoke(player, player->GetBodyCenter());
            ASSERT_EQ(dude->Player(), player);
        }
        Destroy(&dude->GetGameObject());
        Frames(1);
        EXPECT_EQ(ServicesEvents::OnInit.Count(), 0) << initedFirst;
        EXPECT_EQ(ServicesEvents::OnVictory.Count(), 0) << initedFirst;
        EXPECT_EQ(game.PlayerInitialized().Count(), 0) << initedFirst;
        EXPECT_EQ(player->OnForkAction.Count(), forkHandlers) << initedFirst;
        EXPECT_EQ(player->OnLoseAction.Count(), loseHandlers) << initedFirst;

        // The second pass has already started the birds, so the logs are emptied before the events
        // are fired at the destroyed companion.
        audio.Played.clear();
        audio.Sources.clear();
        ServicesEvents::Init();
        game.PlayerInitialized().Invoke(player, player->GetBodyCenter());
        player->OnForkAction.Invoke();
        player->OnLoseAction.Invoke();
        ServicesEvents::Victory(false);
        Frames(1);
        EXPECT_TRUE(audio.Played.empty()) << initedFirst;
        EXPECT_TRUE(audio.Sources.empty()) << initedFirst;
        Destroy(&player->GetGameObject());
        Frames(1);
    }
}

TEST_F(CompanionTest, ADisabledCompanionHearsNothingAndListensAgainWhenEnabled) {
    auto* dude = MakeDude();
    ServicesEvents::Init();
    auto* player = SpawnPlayer({0, 0, 0});
    dude->SetEnabled(false);
    EXPECT_EQ(ServicesEvents::OnVictory.Count(), 0);
    EXPECT_EQ(game.PlayerInitialized().Count(), 0);
    // Remembers whichever idle mood was drawn, since the fork event must leave exactly that one
    // playing.
    const std::string mood = Mood(*dude);
    player->OnForkAction.Invoke();
    EXPECT_EQ(Mood(*dude), mood);
    EXPECT_TRUE(audio.Played.empty());

    dude->SetEnabled(true);
    EXPECT_EQ(game.PlayerInitialized().Count(), 1);
    // The player is not announced again after enabling, so the companion must have kept it and
    // hooked its events up once more.
    player->OnForkAction.Invoke();
    EXPECT_EQ(Mood(*dude), "win_a");
}

/// Where the shop's preview box stands.
class FakeShopBox final : public IShopRenderBox {
public:
    // The one value the tests vary. The setters drop what they are given, and the box reports
    // itself active without a texture or look-at point.
    glm::vec3 At{0.0f};
    void SetObject(GameObject*) override {}
    void Clear() override {}
    [[nodiscard]] bool Active() const override { return true; }
    void SetActive(bool) override {}
    [[nodiscard]] glm::vec3 Point() const override { return At; }
    [[nodiscard]] Transform* SausageLookAtPointTransform() const override { return nullptr; }
    [[nodiscard]] RenderTexture* Texture() const override { return nullptr; }
};

// Puts the fake box in the service registry for the length of one test. The registry is handed the
// address of a member, so it must be unregistered before the fixture goes away.
class ShopPreviewTest : public PlayerTest {
protected:
    // Frame length in seconds. A timer is noticed at the end of a frame, so the upper time limits
    // in the tests allow for one or two of these.
    static constexpr double FRAME = 0.05;

    void SetUp() override {
        PlayerTest::SetUp();
        Services::Register<IShopRenderBox>(&box);
        Random::InitState(11);
    }
    void TearDown() override {
        Services::Unregister<IShopRenderBox>(&box);
        PlayerTest::TearDown();
    }

    /// A preview sausage floating at the origin.
    PlayerController* Preview() {
        auto* player = SpawnPlayer({0, 0, 0}, false);
        Frames(1);
        // Gravity goes off first and the velocities are cleared after it, which removes any motion
        // gained in the frame above. Movement seen later then comes from a hop.
        player->SetGravityActive(false);
        for (const auto& part : player->BodyParts) {
            part->SetVelocity(glm::vec3(0.0f));
            part->SetAngularVelocity(glm::vec3(0.0f));
        }
        return player;
    }

    /// Runs frames until the condition holds, at most `seconds` of game time; the game time then.
    template <typename F>
    double RunUntil(F condition, double seconds) {
        const double end = Time::GameTime() + seconds;
        while (Time::GameTime() < end) {
            engine->RunFrames(1, FRAME);
            // Checked after the frame, so the time returned can be up to one frame later than the
            // change itself.
            if (condition()) {
                return Time::GameTime();
            }
        }
        // Marks a timeout. Callers tell it from a real time by its sign.
        return -1.0;
    }

    FakeShopBox box;
};

TEST_F(ShopPreviewTest, EmotesAlternateHappyAndIdleEvery10To15Seconds) {
    auto* player = Preview();
    auto* target = GameObject::Create("LookAt");
    player->InitForShop(target, true, false);
    EXPECT_EQ(player->EyeLeft->target.Get(), target);
    EXPECT_EQ(player->EyeRight->target.Get(), target);
    EXPECT_TRUE(InSet(player->MouthWinAnimations, player->MouthAnimation->CurrentAnimation(0)));
    // The flag names the next emote, not the current one: the mouth already plays a win animation
    // while the flag is false.
    EXPECT_FALSE(player->happyFace);
    EXPECT_FALSE(player->IsInvoking("JumpInShop"));

    double last = Time::GameTime();
    for (int change = 0; change < 4; ++change) {
        // Read before waiting, because the change flips it. The first timed change finds false and
        // shows an idle mouth, the second finds true and shows a win mouth, and so on.
        const bool happyNext = player->happyFace;
        // The 16 second limit lies beyond the longest allowed wait of 15 seconds plus a frame, so
        // a timeout means the chain has stopped.
        const double at = RunUntil([&] { return player->happyFace != happyNext; }, 16.0);
        ASSERT_GT(at, 0.0) << change;
        EXPECT_GE(at - last, 10.0 - 1e-6) << change;
        EXPECT_LE(at - last, 15.0 + FRAME + 1e-6) << change;
        const auto& set = happyNext ? player->MouthWinAnimations : player->MouthIdleAnimations;
        EXPECT_TRUE(InSet(set, player->MouthAnimation->CurrentAnimation(0))) << change;
        last = at;
    }
}

TEST_F(ShopPreviewTest, SettingUpThePreviewAgainKeepsOneChainOfEmotes) {
    auto* player = Preview();
    player->InitForShop(nullptr, true, false);
    player->InitForShop(nullptr, true, false);
    EXPECT_TRUE(player->happyFace) << "each set-up changes the emote once at once";
    int changes = 0;
    bool seen = player->happyFace;
    // The condition never holds, so this runs the full 15.05 seconds and merely counts flips. One
    // chain fires once in that time, as a second change needs at least 20 seconds; a leftover
    // chain from the first set-up would add another.
    RunUntil(
        [&] {
            if (player->happyFace != seen) {
                seen = player->happyFace;
                ++changes;
            }
            return false;
        },
        15.0 + FRAME);
    EXPECT_EQ(changes, 1);
}

TEST_F(ShopPreviewTest, TheSausageHopsTowardTheBoxPointFirstAfter4To10Seconds) {
    auto* player = Preview();
    box.At = {-3, 0, 4}; // depth is ignored: the hop stays in the play plane
    const double start = Time::GameTime();
    player->InitForShop(nullptr, false, true);
    EXPECT_FALSE(player->IsInvoking("ChangeEmotesInShop"));
    // The box lies to the left, so a hop shows as negative x speed in the middle one of the five
    // parts.
    const double hop = RunUntil([&] { return player->BodyParts[2]->Velocity().x < -0.1f; }, 10.5);
    ASSERT_GT(hop, 0.0);
    EXPECT_GE(hop - start, 4.0 - 1e-6);
    EXPECT_LE(hop - start, 10.0 + 2 * FRAME);
    // Sausage and box point are at the same height, so nearly all the momentum has to be
    // horizontal.
    const glm::vec3 momentum = Momentum(*player);
    EXPECT_LT(std::abs(momentum.y), 0.05f * std::abs(momentum.x)) << "straight toward the point";
    EXPECT_TRUE(player->IsInvoking("JumpInShop")) << "the next hop is already booked";
}

TEST_F(ShopPreviewTest, WithoutTheBoxOrWithoutTheFlagsNothingMoves) {
    struct Case {
        bool boxPresent;
        bool jumps;
    };
    // The first case books hops but has no box to aim at; the second has the box but asks for
    // neither emotes nor hops.
    for (auto [boxPresent, jumps] : {Case{false, true}, {true, false}}) {
        if (!boxPresent) {
            Services::Unregister<IShopRenderBox>(&box);
        }
        box.At = {-3, 0, 0};
        auto* player = Preview();
        const std::string mouth = player->MouthAnimation->CurrentAnimation(0);
        player->InitForShop(nullptr, false, jumps);
        // Twelve seconds outlast the latest first hop at 10 seconds, so a negative result means
        // the hop came due without moving the sausage, or was never booked.
        const double moved =
            RunUntil([&] { return glm::length(player->BodyParts[2]->Velocity()) > 0.1f; }, 12.0);
        EXPECT_LT(moved, 0.0) << boxPresent << jumps;
        EXPECT_EQ(player->MouthAnimation->CurrentAnimation(0), mouth) << boxPresent << jumps;
        EXPECT_EQ(player->IsInvoking("JumpInShop"), jumps) << "a missing box only skips the hop";
        Destroy(&player->GetGameObject());
        Frames(1);
        // Puts the box back for the next pass and for the unregistering in TearDown.
        Services::Register<IShopRenderBox>(&box);
    }
}
