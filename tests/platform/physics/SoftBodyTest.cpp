/*
 * Tests ropes and cloth against the rigid bodies they hold, touch or drape over. Each test
 * configures the soft body before its first step, lets it settle, and then reads its particles,
 * contacts or vertices. The bounds are mostly loose, because the solver's exact shape matters less
 * than whether a load is held, dropped or pushed aside.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Cloth.h"
#include "platform/physics/Rope.h"

using namespace Platform;
using Testing::PhysicsTest;

TEST_F(PhysicsTest, ARopeHoldsItsLoadUntilTorn) {
    auto* hook = GameObject::Create("Hook");
    auto* load = Ball("Load", {0, 2, 0}, 0.2f);
    auto* rope = hook->AddComponent<Rope>();
    rope->StartPoint = {0, 5, 0};
    rope->EndBody = load->GetComponent<Rigidbody>();
    // Relative to the load's body: 0.2 above its centre is the top of the ball, so the rope starts
    // out spanning from y = 5 to 2.2.
    rope->EndPoint = {0, 0.2f, 0};
    rope->Segments = 8;
    Steps(60);
    // Neighbouring segments share a particle, so 8 segments have 9.
    EXPECT_EQ(rope->Particles().size(), 9u);
    EXPECT_GT(load->GetTransform().Position().y, 1.5f) << "held up by the rope";

    EXPECT_TRUE(rope->Tear(4));
    EXPECT_TRUE(rope->IsTorn(4));
    EXPECT_FALSE(rope->Tear(4)) << "already torn";
    // Segments are numbered from 0, so 7 is the last valid one.
    EXPECT_FALSE(rope->Tear(8)) << "out of range";
    Steps(60);
    // In 1.2 s free fall covers about 7 units, far more than the 3 needed here.
    EXPECT_LT(load->GetTransform().Position().y, -1.0f) << "falls once torn";
}

TEST_F(PhysicsTest, RopeContactsNameTheElementsAndColliders) {
    Floor();
    auto* holder = GameObject::Create("Holder");
    auto* rope = holder->AddComponent<Rope>();
    rope->StartPoint = {-2, 0.5f, 0};
    rope->EndPoint = {2, 0.5f, 0};
    // Leaves the far end loose while the start stays attached half a unit above the floor.
    rope->AttachEnd = false;
    rope->Segments = 4;
    Steps(60);
    ASSERT_FALSE(rope->Contacts().empty()) << "the free end drops onto the floor";
    for (const RopeContact& contact : rope->Contacts()) {
        EXPECT_EQ(contact.Collider->GetGameObject().Name(), "Floor");
        EXPECT_GE(contact.Element, 0);
        EXPECT_LT(contact.Element, 4);
    }
    // Relies on contacts being listed by rising element.
    EXPECT_EQ(rope->Contacts().back().Element, 3) << "the last element lies on the floor";
}

TEST_F(PhysicsTest, ClothDrapesOverItsSphereCollidersOnly) {
    auto* curtain = GameObject::Create("Curtain");
    curtain->GetTransform().SetPosition({0, 3, 0});
    auto* cloth = curtain->AddComponent<Cloth>();
    cloth->Width = 2.0f;
    cloth->Height = 2.0f;
    cloth->Resolution = 9;
    auto* ball = Ball("Ball", {0, 2, -2}, 0.5f);
    auto* body = ball->GetComponent<Rigidbody>();
    body->IsKinematic = true;
    cloth->SphereColliders.push_back(ball->GetComponent<SphereCollider>());
    Box("Ignored", {0, 1.5f, 0}, {0.5f, 0.5f, 0.5f});
    Steps(10);
    for (int i = 0; i < 40; ++i) {
        // Forty moves of 0.05 carry the ball from z = -2 to the cloth's plane at 0. Each is a
        // tenth of the radius, so the ball cannot jump past the cloth in one step.
        ball->GetTransform().Translate({0, 0, 0.05f});
        Steps(1);
    }
    const glm::vec3 centre = ball->GetTransform().Position();
    float nearest = 1e9f;
    bool pushed = false;
    for (glm::vec3 vertex : cloth->Vertices()) {
        nearest = std::min(nearest, glm::distance(vertex, centre));
        // The ball ends centred near z = 0 with its front at 0.5, so cloth lying over it must
        // reach beyond 0.2.
        pushed = pushed || vertex.z > 0.2f;
    }
    EXPECT_GE(nearest, 0.5f - 1e-3f) << "no particle inside the sphere";
    EXPECT_TRUE(pushed) << "the sphere moved the cloth";
    // Exact, as a pinned vertex must not drift at all; the first vertex belongs to the top edge.
    EXPECT_EQ(cloth->Vertices().front().y, 3.0f) << "the top edge stays pinned";
}
