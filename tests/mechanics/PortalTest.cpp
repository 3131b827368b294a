/*
 * Checks that a portal moves a body to its connected portal, turns the body's velocity and then
 * refuses entry for a short time. Pair builds an entry facing +x and an exit facing +y, so a wrong
 * rotation shows up as a wrong axis. Loose crates are handed to OnTriggerEnter directly at exact
 * positions, while the sausage test lets physics find the contact. CanTeleport tells whether a
 * portal is ready, and one jump makes both ends unready.
 */
#include "mechanics/Portal.h"
#include "mechanics/MechanicsFixture.h"
#include "platform/engine/Time.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using Testing::MechanicsTest;

class PortalTest : public MechanicsTest {
protected:
    /// A portal whose forward axis (its local z) points along `forward` in the play plane.
    Portal* PortalAt(const std::string& name, glm::vec3 at, glm::quat rotation) {
        // The box is 0.4 m deep along the forward axis. A crate 0.5 m in front therefore does not
        // touch it, and a jump comes from the test's own call.
        auto* object = Box(name, at, {1.4f, 1.4f, 0.4f});
        object->GetComponent<Platform::BoxCollider>()->IsTrigger = true;
        object->GetTransform().SetRotation(rotation);
        return object->AddComponent<Portal>();
    }
    /// Entry at the origin facing +x, exit at (10, 0) facing +y.
    void Pair() {
        entry = PortalAt("In", {0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        exit = PortalAt("Out", {10, 0, 0}, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        // One way only: the exit has no partner unless a test gives it one.
        entry->_connectedPortal = exit;
    }
    Platform::Rigidbody* Floating(glm::vec3 at, glm::vec3 velocity) {
        auto* body = BodyBox("Crate", at, glm::vec3(0.2f), false);
        body->UseGravity = false;
        // The frame runs before the velocity is set, so the body has not yet moved when it is
        // handed to the portal.
        Frames(1);
        body->SetVelocity(velocity);
        return body;
    }

    Portal* entry = nullptr;
    Portal* exit = nullptr;
};

TEST_F(PortalTest, BodyLeavesTwoMetresInFrontOfTheExitWithItsVelocityTurned) {
    struct Case {
        glm::vec3 at;       ///< Where it touches the entry.
        glm::vec3 velocity; ///< Its velocity then.
        float maxVelocity;  ///< The exit's cap.
        glm::vec3 position; ///< Where it arrives.
        glm::vec3 leaving;  ///< Its velocity there.
    };
    // A body at rest still leaves at 0.5 m/s, one entering at 3 leaves at 2, and one entering at
    // 23 is held to the exit's cap of 5; a cap of 0 does not limit. The last case has the offset
    // (-0.2, 0.3, 0.5) in the entry's axes. In the exit's axes that is (-0.2, 0.5, -0.3) in the
    // world, and two metres forward give (9.8, 2.5, -0.3).
    for (const auto& c : {Case{{0.5f, 0, 0}, {0, 0, 0}, 0.0f, {10, 2.5f, 0}, {0, 0.5f, 0}},
                          Case{{0.5f, 0, 0}, {-3, 0, 0}, 0.0f, {10, 2.5f, 0}, {0, 2.0f, 0}},
                          Case{{0.5f, 0, 0}, {-23, 0, 0}, 5.0f, {10, 2.5f, 0}, {0, 5.0f, 0}},
                          Case{{0.5f, 0.3f, 0.2f}, {0, 0, 0}, 0.0f, {9.8f, 2.5f, -0.3f}, {0, 0.5f, 0}}}) {
        TearDown();
        SetUp();
        Pair();
        exit->_MaxVelocity = c.maxVelocity;
        Platform::Rigidbody* crate = Floating(c.at, c.velocity);
        entry->OnTriggerEnter(*crate->GetComponent<Platform::BoxCollider>());
        EXPECT_NEAR(glm::length(crate->Position() - c.position), 0.0f, 1e-4f)
            << c.velocity.x << " " << c.at.y;
        EXPECT_NEAR(glm::length(crate->Velocity() - c.leaving), 0.0f, 1e-4f) << c.velocity.x << " " << c.at.y;
        EXPECT_FALSE(entry->CanTeleport());
        EXPECT_FALSE(exit->CanTeleport()) << "just arrived: it cannot be entered at once";
    }
}

TEST_F(PortalTest, ExitOnlyPortalTakesNothingIn) {
    Pair();
    // Connected on purpose, so the refusal can only come from `_onlyOut`. CanTeleport stays true
    // because no jump took place.
    exit->_connectedPortal = entry;
    exit->_onlyOut = true;
    Platform::Rigidbody* crate = Floating({10, 0.5f, 0}, glm::vec3(0.0f));
    exit->OnTriggerEnter(*crate->GetComponent<Platform::BoxCollider>());
    EXPECT_NEAR(crate->Position().x, 10.0f, 1e-4f);
    EXPECT_TRUE(exit->CanTeleport());
}

TEST_F(PortalTest, RefusalLastsATenthOfARealSecondWhateverTheTimeScale) {
    Pair();
    Platform::Time::SetTimeScale(0.1f);
    Platform::Rigidbody* crate = Floating({0.5f, 0, 0}, glm::vec3(0.0f));
    entry->OnTriggerEnter(*crate->GetComponent<Platform::BoxCollider>());
    // Floating runs one frame, about 0.017 real seconds, so this crate arrives well within the
    // reload.
    Platform::Rigidbody* second = Floating({0.5f, 0, 0}, glm::vec3(0.0f));
    entry->OnTriggerEnter(*second->GetComponent<Platform::BoxCollider>());
    EXPECT_NEAR(second->Position().x, 0.5f, 0.01f) << "refused within the reload";
    Frames(7); // 0.117 real seconds, only 0.012 of game time
    EXPECT_TRUE(entry->CanTeleport());
    EXPECT_TRUE(exit->CanTeleport());
}

TEST_F(PortalTest, SausageTravelsWholeAndLandsInThePlayPlane) {
    Pair();
    // Turned to face -x, towards the sausage, which starts 1.3 m in front of it.
    entry->GetTransform().SetRotation(
        glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0))); // faces the sausage
    PlayerController* player = SpawnPlayer({-1.3f, 0, 0.1f});      // its head touches the entry
    for (const auto& part : player->BodyParts) {
        part->UseGravity = false;
    }
    // The frame of first contact is left open; the limit ends the wait if the portal does not
    // react.
    for (int frame = 0; frame < 10 && entry->CanTeleport(); ++frame) {
        Frames(1);
    }
    ASSERT_FALSE(entry->CanTeleport());
    Seconds(0.1); // held for two steps and two frames
    const glm::vec3 centre = player->Position();
    EXPECT_NEAR(centre.x, 10.0f, 0.2f);
    // The centre was 1.3 m in front of the entry, so it comes out 2 + 1.3 = 3.3 m in front of the
    // exit. Its 0.1 m sideways offset turns into x, within the tolerance there.
    EXPECT_NEAR(centre.y, 3.3f, 0.2f) << "two metres in front of the exit, at its offset";
    EXPECT_FLOAT_EQ(centre.z, 0.0f) << "back in the play plane";
    for (const auto& part : player->BodyParts) {
        EXPECT_FALSE(part->IsKinematic) << "held only for the jump";
        EXPECT_LT(glm::distance(part->Position(), centre), 1.3f) << "the chain is still together";
    }
}

} // namespace
