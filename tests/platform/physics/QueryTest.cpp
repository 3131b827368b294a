/*
 * Covers the questions a test can put to the physics world without moving anything: rays, sphere
 * overlaps and closest points. Shapes are placed at simple coordinates so that the expected
 * answers can be worked out by hand. Each test runs one step after placing its colliders and
 * before the first query. Results are compared by collider pointer or owning object, and
 * numerically where geometry is returned.
 */
#include "PhysicsFixture.h"

using namespace Platform;
using Testing::PhysicsTest;

TEST_F(PhysicsTest, RaycastFindsTheClosestHitWithPointNormalAndDistance) {
    auto* near = Box("Near", {0, 0, 5});
    Box("Far", {0, 0, 10});
    Steps(1);
    // The direction has length 2, yet the distance below is in world units: the near face of the
    // box is at 5 - 0.5 = 4.5.
    auto hit = world->Raycast({0, 0, 0}, {0, 0, 2});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, near->GetComponent<Collider>());
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->Point.z, 4.5f, 1e-4f);
    // The normal points back towards the ray's origin.
    EXPECT_NEAR(hit->Normal.z, -1.0f, 1e-4f);
    EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 1}, 4.0f).has_value()) << "too short";
    auto all = world->RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    // RaycastAll is expected to list the nearest hit first.
    EXPECT_LT(all[0].Distance, all[1].Distance);
}

TEST_F(PhysicsTest, RaycastHonoursTheLayerMaskAndTheTriggerSwitch) {
    auto* zone = Box("Zone", {0, 0, 3});
    zone->GetComponent<Collider>()->IsTrigger = true;
    auto* hidden = Box("Hidden", {0, 0, 6});
    hidden->SetLayer(2);
    auto* wall = Box("Wall", {0, 0, 9});
    wall->SetLayer(5);
    Steps(1);
    struct Case {
        std::uint32_t mask;
        QueryTriggers triggers;
        GameObject* expected;
    };
    // The boxes stand in a row at z = 3, 6 and 9, so the expected object is the first one the
    // filters let through. The second and third rows differ only in the mask: the default one
    // skips layer 2 and reaches the wall, while ALL_LAYERS stops at the hidden box. The last row
    // selects a layer with no objects.
    for (auto [mask, triggers, expected] : {Case{DEFAULT_RAYCAST_LAYERS, QueryTriggers::Collide, zone},
                                            {DEFAULT_RAYCAST_LAYERS, QueryTriggers::Ignore, wall},
                                            {ALL_LAYERS, QueryTriggers::Ignore, hidden},
                                            {1u << 5, QueryTriggers::Collide, wall},
                                            {1u << 7, QueryTriggers::Collide, nullptr}}) {
        auto hit = world->Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, mask, triggers);
        EXPECT_EQ(hit ? &hit->Collider->GetGameObject() : nullptr, expected) << mask;
    }
}

TEST_F(PhysicsTest, ARayStartingInsideAColliderDoesNotHitIt) {
    // Reaches from -1 to 1 on each axis, so the ray from the origin starts within it.
    auto* around = Box("Around", {0, 0, 0}, {2, 2, 2});
    auto* ahead = Box("Ahead", {0, 0, 5});
    auto* ball = Ball("Ball", {0, 0, 10});
    ball->GetComponent<Rigidbody>()->UseGravity = false;
    Steps(1);
    auto hit = world->Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, ahead->GetComponent<Collider>());
    for (const RaycastHit& each : world->RaycastAll({0, 0, 0}, {0, 0, 1})) {
        EXPECT_NE(each.Collider, around->GetComponent<Collider>());
    }
    // Starts at the ball's centre and looks back, which repeats the rule for a sphere. The box
    // ahead is nearer than the one around the origin.
    hit = world->Raycast({0, 0, 10}, {0, 0, -1});
    ASSERT_TRUE(hit.has_value()) << "from inside the ball";
    EXPECT_EQ(hit->Collider, ahead->GetComponent<Collider>());
}

TEST_F(PhysicsTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    auto* box = Box("Box", {0, 0, 0}, {2, 2, 2});
    box->GetTransform().SetEulerAngles({0, 45, 0});
    auto* capsule = GameObject::Create("Capsule");
    capsule->GetTransform().SetPosition({10, 0, 0});
    capsule->AddComponent<CapsuleCollider>();
    Steps(1);
    auto* boxCollider = box->GetComponent<Collider>();
    // Exact equality is intended: a point inside comes back unchanged.
    EXPECT_EQ(boxCollider->ClosestPoint({0.2f, 0.3f, 0.1f}), glm::vec3(0.2f, 0.3f, 0.1f));
    const glm::vec3 onTop = boxCollider->ClosestPoint({0, 5, 0});
    EXPECT_NEAR(onTop.y, 1.0f, 1e-5f);
    const glm::vec3 corner = boxCollider->ClosestPoint({5, 0, 0});
    // Turned by 45 degrees, the box points an edge along x, at half its diagonal: sqrt(1 + 1) =
    // 1.414.
    EXPECT_NEAR(corner.x, std::sqrt(2.0f), 1e-4f) << "the rotated box's edge";
    const glm::vec3 cap = capsule->GetComponent<Collider>()->ClosestPoint({10, 5, 0});
    // An unmodified capsule reaches one unit above its centre.
    EXPECT_NEAR(cap.y, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, OverlapSphereListsTheCollidersItTouches) {
    auto* a = Box("A", {0, 0, 0});
    auto* b = Box("B", {1.2f, 0, 0});
    Box("Far", {6, 0, 0});
    Steps(1);
    // Spans x from 0.3 to 0.9, overlapping A, which ends at 0.5, and B, which begins at 0.7.
    auto found = world->OverlapSphere({0.6f, 0, 0}, 0.3f);
    // The comparison includes order, so A has to be listed before B.
    EXPECT_EQ(found, (std::vector<Collider*>{a->GetComponent<Collider>(), b->GetComponent<Collider>()}));
    // This sphere spans 2.5 to 3.5, in the gap between B's end at 1.7 and Far's start at 5.5.
    EXPECT_TRUE(world->OverlapSphere({3, 0, 0}, 0.5f).empty());
}
