/*
 * Checks a toaster that catches the sausage in its slots, holds it for a set time, throws it along
 * its forward axis and becomes ready again half a second after it has left. The helper builds the
 * toaster with five child slots and a trigger. The tests call the trigger callbacks directly and
 * advance the game clock to just before and just after the expected moments.
 */
#include "HazardsFixture.h"

#include "mechanics/hazards/toasterJump.h"

using namespace Platform;
using Testing::HazardsTest;

namespace {

class ToasterTest : public HazardsTest {
protected:
    /// A toaster at (2, 0) throwing straight up, five slots in a row 1 m above it.
    toasterJump* Toaster() {
        auto* object = GameObject::Create("Toaster");
        object->GetTransform().SetPosition({2, 0, 0});
        object->GetTransform().SetEulerAngles({-90, 0, 0}); // forward is world up
        for (int i = 0; i < 5; ++i) {
            auto* slot = GameObject::Create("Slot" + std::to_string(i));
            slot->GetTransform().SetParent(&object->GetTransform(), false);
            // Set in world space after parenting, so the toaster's rotation does not turn the row.
            // The slots stand at x = 1, 1.5, 2, 2.5 and 3.
            slot->GetTransform().SetPosition({1.0f + 0.5f * static_cast<float>(i), 1.0f, 0});
        }
        auto* trigger = object->AddComponent<BoxCollider>();
        trigger->IsTrigger = true;
        auto* toaster = object->AddComponent<toasterJump>();
        toaster->bounceMagnitude = 1.0f;
        toaster->Timer = 1.0f;
        return toaster;
    }
};

} // namespace

TEST_F(ToasterTest, HoldsTheSausageInItsSlotsForItsTimeThenThrowsIt) {
    Floor();
    PlayerController* player = SpawnPlayer({-2, 0.2f, 0});
    toasterJump* toaster = Toaster();
    Frames(2);
    // One part entering is enough to catch the whole sausage, as the checks on all five slots
    // show.
    toaster->OnTriggerEnter(*player->BodyColliders[0]);
    ASSERT_TRUE(toaster->Holding());

    // 0.9 s and then 1.05 s bracket the Timer of 1 s.
    GameSeconds(0.9);
    EXPECT_TRUE(toaster->Holding());
    EXPECT_FALSE(toaster->Thrown());
    for (int i = 0; i < 5; ++i) {
        // The sausage was spawned around x = -2, so being within 5 cm of its slot means the part
        // was carried there.
        EXPECT_NEAR(player->BodyParts[static_cast<size_t>(i)]->Position().x,
                    1.0f + 0.5f * static_cast<float>(i), 0.05f)
            << "part " << i << " sits in its slot";
    }

    GameSeconds(0.15);
    EXPECT_FALSE(toaster->Holding());
    EXPECT_TRUE(toaster->Thrown());
    EXPECT_GT(player->BodyParts[2]->Velocity().y, 1.0f) << "thrown along its forward axis";
    EXPECT_LT(std::abs(player->BodyParts[2]->Velocity().x), 1.0f);
}

TEST_F(ToasterTest, ReloadsHalfASecondAfterTheSausageLeft) {
    PlayerController* player = SpawnPlayer({-2, 0.2f, 0});
    toasterJump* toaster = Toaster();
    auto* lid = toaster->GetComponent<BoxCollider>();
    // Switched off by hand to stand for a toaster that has just thrown, so the reload can be
    // tested alone.
    lid->SetEnabled(false);
    toaster->OnTriggerExit(*player->BodyColliders[0]);
    // 0.4 s and then 0.55 s bracket the half second.
    GameSeconds(0.4);
    EXPECT_FALSE(lid->Enabled());
    GameSeconds(0.15);
    EXPECT_TRUE(lid->Enabled());
}

TEST_F(ToasterTest, AnythingButTheSausageIsLetThrough) {
    toasterJump* toaster = Toaster();
    auto* crate = Box("Crate", {2, 0, 0}, {0.3f, 0.3f, 0.3f});
    auto* loose = Box("Loose", {0, 0, 0}, {0.1f, 0.1f, 0.1f});
    // One collider now has a parent and the other has none, so the search for a player is tried
    // both ways and must find nobody.
    loose->GetTransform().SetParent(&crate->GetTransform());
    toaster->OnTriggerEnter(*loose->GetComponent<BoxCollider>());
    toaster->OnTriggerEnter(*crate->GetComponent<BoxCollider>());
    EXPECT_FALSE(toaster->Holding());
}
