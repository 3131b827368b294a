/*
 * Checks a hoop that slams a sausage entering from above down through its rim, and that stays shut
 * for one entering from below. The fixture wires a trigger, a rim collider and a cloth net to the
 * basket before any frame runs. The hoop tests call OnTriggerEnter themselves with a body part's
 * collider, then read the rim, the part's velocity and the last activation time; the net test only
 * lets the cloth simulate.
 */
#include "HazardsFixture.h"

#include "mechanics/hazards/Basket.h"
#include "platform/physics/Cloth.h"

using namespace Platform;
using Testing::HazardsTest;

namespace {

class BasketTest : public HazardsTest {
protected:
    /// A hoop at (0, 0): its trigger, a rim lid under it and a net hanging below, just behind the sausage's
    /// plane.
    void SetUp() override {
        HazardsTest::SetUp();
        auto* hoop = GameObject::Create("Basket");
        auto* trigger = hoop->AddComponent<BoxCollider>();
        trigger->IsTrigger = true;
        trigger->Size = {1.4f, 0.6f, 1.4f};
        // The lid spans y = -0.4 to -0.3, directly under the trigger, whose lower face is at -0.3.
        // While enabled it closes the way down.
        rim = Box("Rim", {0, -0.35f, 0}, {1.4f, 0.1f, 1.4f})->GetComponent<BoxCollider>();
        auto* netObject = GameObject::Create("Net");
        netObject->GetTransform().SetPosition({0, -0.4f, 0.1f});
        net = netObject->AddComponent<Cloth>();
        net->Width = 3.0f;
        net->Height = 1.5f;
        basket = hoop->AddComponent<Basket>();
        basket->_torusCollider = rim;
        basket->_cloth = net;
    }

    Basket* basket = nullptr;
    BoxCollider* rim = nullptr;
    Cloth* net = nullptr;
};

} // namespace

TEST_F(BasketTest, ASausageFromAboveIsSlammedDownThroughTheOpenRim) {
    PlayerController* player = SpawnPlayer({0, 1.0f, 0});
    // No frame has run yet, so the net must know its two spheres as soon as the player is spawned.
    ASSERT_EQ(net->SphereColliders.size(), 2u) << "the net feels the two end parts";
    Frames(1);
    basket->OnTriggerEnter(*player->BodyColliders[2]);
    EXPECT_FALSE(rim->Enabled());
    Frames(1);
    EXPECT_LT(player->BodyParts[2]->Velocity().y, -1.5f) << "pushed straight down";
    EXPECT_LT(std::abs(player->BodyParts[2]->Velocity().x), 0.5f);
}

TEST_F(BasketTest, TheHoopWaitsItsDelayBeforeTheRimClosesOrItSlamsAgain) {
    PlayerController* player = SpawnPlayer({0, 1.0f, 0});
    basket->OnTriggerEnter(*player->BodyColliders[2]);
    const double slammedAt = basket->LastActivationTime();
    RealSeconds(1.5);
    // The rim is still open after 1.5 s and shut after 2.1 s, which brackets the delay without
    // fixing its exact length.
    EXPECT_FALSE(rim->Enabled());
    basket->OnTriggerEnter(*player->BodyColliders[1]);
    // Exact equality is meant: an accepted second entry would have stored a later time.
    EXPECT_EQ(basket->LastActivationTime(), slammedAt) << "ignored within the delay";
    RealSeconds(0.6);
    EXPECT_TRUE(rim->Enabled());
}

TEST_F(BasketTest, EnteringFromBelowBlocksTheHoopWithoutASlam) {
    PlayerController* player = SpawnPlayer({0, -1.0f, 0});
    Frames(1);
    basket->OnTriggerEnter(*player->BodyColliders[2]);
    EXPECT_TRUE(rim->Enabled());
    // An entry from below is recorded as an activation too, and that is what starts the delay
    // tested further down.
    EXPECT_GT(basket->LastActivationTime(), 0.0);
    player->GetTransform().SetPosition({0, 2.0f, 0});
    for (const auto& part : player->BodyParts) {
        // Hands each body the position of its transform, so physics has the new place at once. The
        // next call comes without a frame between.
        part->SetPosition(part->GetTransform().Position());
    }
    basket->OnTriggerEnter(*player->BodyColliders[2]);
    EXPECT_TRUE(rim->Enabled()) << "blocked for the delay";
}

TEST_F(BasketTest, TheNetBulgesAroundTheSausageInIt) {
    PlayerController* player = SpawnPlayer({0, -0.9f, 0});
    // Without gravity the sausage stays beside the net instead of dropping past it.
    player->SetGravityActive(false);
    rim->SetEnabled(false);
    RealSeconds(0.5);
    bool pushed = false;
    for (glm::vec3 vertex : net->Vertices()) {
        // The net hangs at z = 0.1, so a vertex beyond 0.25 has been pushed back by at least 0.15
        // m.
        pushed = pushed || vertex.z > 0.25f;
    }
    EXPECT_TRUE(pushed) << "the end parts pushed the net back out of their way";
}
