/*
 * Checks what a deadly object does on contact: it kills the sausage, or only knocks it away when
 * the remote setting asks for that, spares a small sausage unless told otherwise, and pops
 * balloons. Contacts are mostly passed in by hand as Collision values, so their timing is exact;
 * one test lets the sausage fall onto a blade for real. Accepted hits are counted through the saw
 * sounds in the audio record, and defeats through the game object.
 */
#include "HazardsFixture.h"

#include "frame/SceneObjectTags.h"
#include "mechanics/Balloon.h"
#include "mechanics/hazards/DeathObject.h"

#include <algorithm>

using namespace Platform;
using Testing::HazardsTest;

namespace {

class DeathObjectTest : public HazardsTest {
protected:
    /// A blade right of the origin that pushes away from itself when it only knocks.
    DeathObject* Blade(glm::vec3 position = {1.5f, 0.2f, 0}) {
        auto* blade = Box("Blade", position, {0.2f, 0.6f, 0.6f});
        auto* death = blade->AddComponent<DeathObject>();
        // The force has only a z part, yet the knock is expected along -x, so it is not applied as
        // a world direction.
        death->_playerCollisionForce = {0, 0, -5};
        return death;
    }

    int SawSounds() {
        // The record holds pointers to clips, so a saw sound is recognised by the address of its
        // entry in the settings.
        return static_cast<int>(
            std::count(audio.Played.begin(), audio.Played.end(), &Settings().Audio_Saw_sausage));
    }
};

} // namespace

TEST_F(DeathObjectTest, KillsOrKnocksOncePerHalfSecondAndSparesASmallSausage) {
    struct Case {
        SizeType size;
        bool killSmall;
        bool forceInsteadDeath;
        double secondTouchAfter; ///< Real seconds.
        bool dead;
        int accepted; ///< Touches that hit: each plays the saw sound.
    };
    // The two forced rows for the default size differ only in the pause: 0.2 s lies within the
    // half second and counts one hit, 0.6 s lies beyond it and counts two. A small sausage counts
    // no hits unless killSmall is set, and that holds for knocking as well as for killing.
    const Case cases[] = {
        {SizeType::Default, false, false, 0.2, true, 1}, {SizeType::Default, false, true, 0.2, false, 1},
        {SizeType::Default, false, true, 0.6, false, 2}, {SizeType::Reduce, false, false, 0.6, false, 0},
        {SizeType::Reduce, true, false, 0.2, true, 1},   {SizeType::Reduce, false, true, 0.6, false, 0},
        {SizeType::Reduce, true, true, 0.6, false, 2},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh scene and player. Tearing down first keeps the calls paired with
        // the SetUp and TearDown the test framework makes around the whole test.
        TearDown();
        SetUp();
        audio.Played.clear();
        Floor();
        Remote().ForceInsteadDeath = c.forceInsteadDeath;
        PlayerController* player = SpawnPlayer({0, 0.2f, 0});
        player->ApplySize(c.size, true, false);
        DeathObject* blade = Blade();
        blade->_killSmallSausage = c.killSmall;
        Frames(2);
        blade->OnCollisionEnter(TouchBy(*player, 4));
        // Runs one frame and reads the speed before anything else can slow the part. That frame
        // also counts toward the pause, so 0.2 s becomes 13 frames, about 0.217 s, and 0.6 s
        // becomes 37, about 0.617 s.
        const float pushedSpeed = [&] {
            Frames(1);
            return player->BodyParts[4]->Velocity().x;
        }();
        RealSeconds(c.secondTouchAfter);
        blade->OnCollisionEnter(TouchBy(*player, 4));
        Frames(1);
        const std::string row = std::string(c.size == SizeType::Default ? "default" : "small") +
                                (c.killSmall ? " kill-small" : "") + (c.forceInsteadDeath ? " force" : "") +
                                " after " + std::to_string(c.secondTouchAfter);
        EXPECT_EQ(player->IsDead(), c.dead) << row;
        EXPECT_EQ(SawSounds(), c.accepted) << row;
        // A touch that was not accepted gives no push, so the speed is checked only for rows with
        // a hit.
        if (c.forceInsteadDeath && c.accepted > 0) {
            EXPECT_LT(pushedSpeed, -0.5f) << row << ": knocked away from the blade";
        }
    }
}

TEST_F(DeathObjectTest, AKilledSausageLosesTheLevelOnceThroughRealContact) {
    Floor();
    PlayerController* player = SpawnPlayer({0, 2.0f, 0});
    Box("Blade", {0, 0.0f, 0}, {3, 0.2f, 1})->AddComponent<DeathObject>();
    GameSeconds(3.0);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(game.Defeats, 1);
    EXPECT_EQ(SawSounds(), 1) << "parts landing one after another within half a second hit once";
}

TEST_F(DeathObjectTest, NeverKillsAnImpaledSausageButStillPopsBalloons) {
    Floor();
    PlayerController* player = SpawnPlayer({0, 0.2f, 0});
    auto* fork = Box("Fork", {0, -0.5f, 0}, {0.1f, 0.1f, 0.1f});
    // The sausage has to be impaled before the blade touches it, as that state is what protects
    // it.
    player->StickBodyPartOnFork(*player->BodyColliders[2], *fork->GetComponent<BoxCollider>(), {0, -1, 0});
    DeathObject* blade = Blade();
    blade->OnCollisionEnter(TouchBy(*player, 4));
    auto* balloonObject = Box("Balloon", {1.5f, 1.5f, 0}, {0.5f, 0.5f, 0.5f});
    balloonObject->SetTag(SceneObjectTags::Balloon);
    auto* balloonBody = balloonObject->AddComponent<Rigidbody>();
    // Keeps the balloon where it was put, so that only the touch built below can reach it.
    balloonBody->UseGravity = false;
    auto* balloon = balloonObject->AddComponent<Balloon>();
    Frames(1);
    Collision touch;
    touch.Collider = balloonObject->GetComponent<BoxCollider>();
    touch.GameObject = balloonObject;
    touch.Rigidbody = balloonBody;
    blade->OnCollisionEnter(touch);
    EXPECT_TRUE(balloon->Popped());
    // Leaves time for a defeat that might follow the touch with a delay.
    GameSeconds(2.0);
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(game.Defeats, 0);
    EXPECT_EQ(SawSounds(), 0);
}

TEST_F(DeathObjectTest, ItsLoopPlaysWhileItIsActive) {
    auto* blade = Box("Saw", {0, 0, 0}, {1, 1, 1});
    // Adding the component to an inactive object leaves time to set the clip path before the first
    // activation starts the loop.
    blade->SetActive(false);
    auto* death = blade->AddComponent<DeathObject>();
    death->_loopClip.Path = "sounds/saw.wav";
    blade->SetActive(true);
    Frames(1);
    blade->SetActive(false);
    blade->SetActive(true);
    EXPECT_EQ(audio.Sources, (std::vector<std::string>{"play sounds/saw.wav loop", "stop sounds/saw.wav",
                                                       "play sounds/saw.wav loop"}));
}
