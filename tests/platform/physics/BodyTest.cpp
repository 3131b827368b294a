/*
 * Checks how rigid bodies respond to forces, gravity, constraints, drag and kinematic control, and
 * how they stay in step with their transforms and colliders. The tests change a component or
 * transform, advance the simulation with Steps, then read the body, the transform or a ray cast
 * against the world. Most changes are meant to take effect at the next step, so a Steps call
 * stands between a change and its check. Expected values are worked out by hand from a fixed step
 * of 0.02 s, except where a test changes it.
 */
#include "PhysicsFixture.h"

#include "platform/physics/MeshCollider.h"

using namespace Platform;
using Testing::PhysicsTest;

namespace {

glm::vec3 Near(glm::vec3 v) {
    // Rounds to three decimals so that vectors can be compared with EXPECT_EQ despite small solver
    // errors.
    return glm::round(v * 1000.0f) / 1000.0f;
}

} // namespace

TEST_F(PhysicsTest, EachForceModeChangesVelocityAsItsFormulaSays) {
    struct Case {
        ForceMode mode;
        float expected; // Δv along x for 10 units on a 2 kg body over one 0.02 s step
    };
    // For 10 units, 2 kg and 0.02 s the results are 0.1, 0.2, 5 and 10: Force uses both time and
    // mass, Acceleration only time, Impulse only mass, and VelocityChange neither.
    for (auto [mode, expected] : {Case{ForceMode::Force, 10.0f * 0.02f / 2.0f},
                                  {ForceMode::Acceleration, 10.0f * 0.02f},
                                  {ForceMode::Impulse, 10.0f / 2.0f},
                                  {ForceMode::VelocityChange, 10.0f}}) {
        GameObject* ball = Ball("Ball", {0, 5, 0});
        auto* body = ball->GetComponent<Rigidbody>();
        body->Mass = 2.0f;
        body->UseGravity = false;
        Steps(1);
        body->AddForce({10, 0, 0}, mode);
        EXPECT_EQ(body->Velocity().x, 0.0f) << "forces act at the next step, not at once";
        Steps(1);
        EXPECT_NEAR(body->Velocity().x, expected, 1e-5f) << static_cast<int>(mode);
        // A further step without a new AddForce must leave the velocity as it was.
        Steps(1);
        EXPECT_NEAR(body->Velocity().x, expected, 1e-5f) << "a force lasts one step only";
        // Removes the ball at once, because the next row creates another one at the same point.
        DestroyImmediate(ball);
    }
}

TEST_F(PhysicsTest, ContinuousForceFollowsTheFixedStepWhenItChanges) {
    GameObject* ball = Ball("Ball", {0, 5, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->UseGravity = false;
    Steps(1);
    // Changed between two steps, so a step length remembered from the first one would give 4 *
    // 0.02 = 0.08 instead of 0.02.
    Time::SetFixedDeltaTime(0.005f);
    body->AddForce({4, 0, 0});
    Steps(1);
    EXPECT_NEAR(body->Velocity().x, 4.0f * 0.005f, 1e-6f);
    // Steps(1) must still mean a single step after the step length has changed.
    EXPECT_EQ(world->StepCount(), 2);
}

TEST_F(PhysicsTest, GravityPullsByGTimesDtPerStep) {
    auto* body = Ball("Ball", {0, 5, 0})->GetComponent<Rigidbody>();
    Steps(10);
    // Ten steps of 0.02 s are 0.2 s, giving a speed of about -1.96.
    EXPECT_NEAR(body->Velocity().y, -9.81f * 0.2f, 1e-4f);
    body->UseGravity = false;
    const float before = body->Velocity().y;
    Steps(5);
    EXPECT_FLOAT_EQ(body->Velocity().y, before);
}

TEST_F(PhysicsTest, FrozenAxesDoNotMoveUntilTheFreezeIsCleared) {
    GameObject* ball = Ball("Ball", {0, 5, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->Constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body->SetVelocity({1, 0, 0});
    // A strong spin about z, which the frozen rotation has to cancel completely.
    body->AddTorque({0, 0, 50}, ForceMode::Impulse);
    Steps(20);
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, 5.0f);
    // At speed 1 the ball covers about 0.4 in 20 steps, so 0.3 leaves some margin.
    EXPECT_GT(ball->GetTransform().Position().x, 0.3f) << "free axes still move";
    EXPECT_EQ(body->AngularVelocity(), glm::vec3(0.0f));

    body->Constraints = RigidbodyConstraints::None;
    // Ten steps of free fall drop the ball by about 0.2, enough to get below 4.9.
    Steps(10);
    EXPECT_LT(ball->GetTransform().Position().y, 4.9f);
}

TEST_F(PhysicsTest, KinematicMidFlightHoldsStillThenFallsFromRestWhenDynamicAgain) {
    GameObject* ball = Ball("Ball", {0, 10, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    Steps(20);
    body->IsKinematic = true;
    // The switch gets one step to take effect before the position to hold is recorded.
    Steps(1);
    const glm::vec3 held = ball->GetTransform().Position();
    Steps(20);
    EXPECT_EQ(ball->GetTransform().Position(), held);

    body->IsKinematic = false;
    Steps(1);
    // The first fall had reached about -3.9 after 20 steps. One step's worth, -0.196, shows that
    // this speed was not kept through the kinematic phase.
    EXPECT_NEAR(body->Velocity().y, -9.81f * 0.02f, 1e-4f) << "starts from rest";
}

TEST_F(PhysicsTest, ChildCollidersJoinTheBodyAndLeaveItAtRunTime) {
    auto* root = GameObject::Create("Root");
    auto* body = root->AddComponent<Rigidbody>();
    body->UseGravity = false;
    root->AddComponent<SphereCollider>();
    auto* arm = GameObject::Create("Arm");
    arm->GetTransform().SetParent(&root->GetTransform());
    arm->GetTransform().SetLocalPosition({3, 0, 0});
    // The arm has no Rigidbody of its own, so its collider has to attach to the one on its parent.
    auto* armBox = arm->AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(armBox->AttachedRigidbody(), body);
    // The ray comes down at x = 3, clear of the root's sphere at x = 0, so only the arm's box can
    // be hit.
    auto hit = world->Raycast({3, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, armBox);
    EXPECT_EQ(hit->Rigidbody, body);
    EXPECT_NEAR(hit->Point.y, 0.5f, 1e-4f);

    // Only the root is moved. The arm's top should rise with it from 0.5 to 2.5.
    root->GetTransform().SetPosition({0, 2, 0});
    Steps(1);
    hit = world->Raycast({3, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Point.y, 2.5f, 1e-4f) << "the child moves with its body";

    armBox->SetEnabled(false);
    Steps(1);
    EXPECT_FALSE(world->Raycast({3, 5, 0}, {0, -1, 0}).has_value());
    armBox->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(world->Raycast({3, 5, 0}, {0, -1, 0}).has_value());

    // Destroys the Rigidbody component alone; the objects and their colliders stay, and the box
    // must remain in the world as a static one.
    DestroyImmediate(body);
    Steps(1);
    EXPECT_EQ(armBox->AttachedRigidbody(), nullptr) << "without a body the collider is static";
    EXPECT_TRUE(world->Raycast({3, 5, 0}, {0, -1, 0}).has_value());
}

TEST_F(PhysicsTest, ObjectScaleScalesEveryShape) {
    auto* box = Box("Box", {-4, 0, 0});
    auto* sphere = GameObject::Create("Sphere");
    sphere->GetTransform().SetPosition({0, 0, 0});
    sphere->AddComponent<SphereCollider>();
    auto* capsule = GameObject::Create("Capsule");
    capsule->GetTransform().SetPosition({4, 0, 0});
    capsule->AddComponent<CapsuleCollider>();
    auto* hull = GameObject::Create("Hull");
    hull->GetTransform().SetPosition({8, 0, 0});
    // The eight corners of a unit cube, so the hull's top is at 0.5 like that of the box.
    hull->AddComponent<MeshCollider>()->Points = {
        {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
        {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
    // Height of each shape's top at scale 1. The capsule is 2 tall by default, hence 1.0.
    const std::vector<std::pair<GameObject*, float>> tops = {
        {box, 0.5f}, {sphere, 0.5f}, {capsule, 1.0f}, {hull, 0.5f}};
    Steps(1);
    for (auto [object, top] : tops) {
        const float x = object->GetTransform().Position().x;
        auto hit = world->Raycast({x, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value()) << object->Name();
        EXPECT_NEAR(hit->Point.y, top, 1e-3f) << object->Name();
        // Scaled after its own ray cast, so this loop still measures the original sizes. The
        // spacing of 4 keeps the doubled shapes from touching.
        object->GetTransform().SetLocalScale(glm::vec3(2.0f));
    }
    Steps(1);
    for (auto [object, top] : tops) {
        const float x = object->GetTransform().Position().x;
        auto hit = world->Raycast({x, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value()) << object->Name();
        EXPECT_NEAR(hit->Point.y, 2.0f * top, 1e-3f) << object->Name();
    }
}

TEST_F(PhysicsTest, MovingOrReparentingATransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject* ball = Ball("Ball", {0, 5, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->UseGravity = false;
    body->SetVelocity({1, 0, 0});
    Steps(1);
    ball->GetTransform().SetPosition({10, 5, 0});
    Steps(1);
    // The teleport is taken over first and the step then moves the ball on: 10 + 1 * 0.02 = 10.02.
    EXPECT_NEAR(body->Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);

    auto* holder = GameObject::Create("Holder");
    holder->GetTransform().SetPosition({0, 0, 0});
    ball->GetTransform().SetParent(&holder->GetTransform(), true);
    // The ball's own local position is untouched here, so the body must notice a move that came
    // from its parent.
    holder->GetTransform().SetPosition({0, 0, -3});
    Steps(1);
    EXPECT_NEAR(body->Position().z, -3.0f, 1e-4f);
    EXPECT_NEAR(ball->GetTransform().Position().x, body->Position().x, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Floor();
    auto* pusher = Box("Pusher", {-2, 0.5f, 0});
    pusher->AddComponent<Rigidbody>()->IsKinematic = true;
    auto* crate = Box("Crate", {0, 0.5f, 0});
    crate->AddComponent<Rigidbody>();
    // Lets the crate settle on the floor before it is pushed.
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // 50 moves of 0.04 add up to 2, taking the pusher from x = -2 to 0. With boxes one unit
        // wide its face ends at 0.5, so the crate's centre has to be near 1.
        pusher->GetTransform().Translate({0.04f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 0.0f, 1e-4f) << "the transform is not overwritten";
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->Position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->GetTransform().Position().x, 0.9f) << "pushed out of the way";
}

TEST_F(PhysicsTest, MovePositionOnAKinematicBodyMovesItAndItsTransformAfterTheStep) {
    auto* platform = Box("Platform", {0, 0, 0});
    auto* body = platform->AddComponent<Rigidbody>();
    body->IsKinematic = true;
    Steps(1);
    body->MovePosition({1, 2, 3});
    // MovePosition only sets a target, and the transform stays put until the step has run.
    EXPECT_EQ(Near(platform->GetTransform().Position()), glm::vec3(0.0f));
    Steps(1);
    EXPECT_EQ(Near(platform->GetTransform().Position()), glm::vec3(1, 2, 3));
    EXPECT_EQ(Near(body->Position()), glm::vec3(1, 2, 3));
}

TEST_F(PhysicsTest, RestingBodiesFallAsleepAndWakeWhenPushed) {
    Floor();
    auto* body = Ball("Ball", {0, 0.5f, 0})->GetComponent<Rigidbody>();
    // 200 steps are 4 s of rest, long enough for the body to be put to sleep.
    Steps(200);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(body->IsSleeping());
    // The push of 5 loses about 0.2 to one step of gravity, which leaves roughly 4.8.
    EXPECT_GT(body->Velocity().y, 4.0f);
}

TEST_F(PhysicsTest, DragSlowsByOnePlusDragTimesDtPerStep) {
    auto* body = Ball("Ball", {0, 5, 0})->GetComponent<Rigidbody>();
    body->UseGravity = false;
    body->Drag = 5.0f;
    body->SetVelocity({10, 0, 0});
    Steps(1);
    // The drag divides the speed: 10 / 1.1 = 9.09. Multiplying by 1 - 0.1 would give 9 and fail.
    EXPECT_NEAR(body->Velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-4f);
}
