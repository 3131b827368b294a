/*
 * Exercises the joint types through their visible effect on simulated bodies. Each test places
 * bodies, sets a joint's fields, runs fixed steps and then measures positions, angles or whether
 * the joint is built. Anchors are given in the owning body's local space, so the checks turn them
 * into world points with TransformPoint and see whether the two sides still meet. Setup comes
 * before the first step, since that is when the tests expect the joints to take effect.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/SpringJoint.h"

#include <algorithm>

using namespace Platform;
using Testing::PhysicsTest;

namespace {

/// A capsule segment lying along x, centred at x.
GameObject* Segment(const std::string& name, float x) {
    auto* part = GameObject::Create(name);
    part->GetTransform().SetPosition({x, 3, 0});
    auto* capsule = part->AddComponent<CapsuleCollider>();
    capsule->Radius = 0.2f;
    // A height of 1 along x puts the ends half a unit from the centre, which is why the tests use
    // -0.5 and 0.5 as anchors.
    capsule->Height = 1.0f;
    capsule->Direction = 0;
    part->AddComponent<Rigidbody>();
    return part;
}

/// Angle between the long axes of two segments, degrees.
float Swing(const Transform& a, const Transform& b) {
    const float cosine = glm::dot(a.Right(), b.Right());
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN, so it is clamped first.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

} // namespace

TEST_F(PhysicsTest, CharacterJointsHoldAThreeBodyChainTogetherUnderAStrongForce) {
    std::vector<GameObject*> parts = {Segment("P0", 0), Segment("P1", 1), Segment("P2", 2)};
    for (int i = 1; i < 3; ++i) {
        auto* joint = parts[i]->AddComponent<CharacterJoint>();
        joint->ConnectedBody = parts[i - 1]->GetComponent<Rigidbody>();
        // Segments stand one unit apart, so this near end coincides with the far end of the
        // previous segment: for P1, 1 - 0.5 = 0 + 0.5.
        joint->Anchor = {-0.5f, 0, 0};
        joint->Swing1Limit = 20.0f;
        joint->Swing2Limit = 20.0f;
        joint->LowTwistLimit = -10.0f;
        joint->HighTwistLimit = 10.0f;
    }
    // The kinematic first segment is the fixed support that the other two are pulled against.
    parts[0]->GetComponent<Rigidbody>()->IsKinematic = true;
    Steps(1);
    for (int step = 0; step < 100; ++step) {
        // Added again before each step, so the load lasts for all 100 of them.
        parts[2]->GetComponent<Rigidbody>()->AddForce({0, -300, 200});
        Steps(1);
    }
    for (int i = 1; i < 3; ++i) {
        const glm::vec3 mine = parts[i]->GetTransform().TransformPoint({-0.5f, 0, 0});
        const glm::vec3 theirs = parts[i - 1]->GetTransform().TransformPoint({0.5f, 0, 0});
        EXPECT_LT(glm::distance(mine, theirs), 0.02f) << "joint " << i << " came apart";
        // Two 20° swings about perpendicular axes combine to at most about 28°.
        const float bend = Swing(parts[i]->GetTransform(), parts[i - 1]->GetTransform());
        EXPECT_LT(bend, 30.0f) << "joint " << i << " passed its limits";
        // The lower bound matters as well: a joint that acted rigidly would pass the other two
        // checks.
        EXPECT_GT(bend, 5.0f) << "joint " << i << " did not bend at all";
    }
}

TEST_F(PhysicsTest, AutomaticAnchorsCanBePausedAroundARescale) {
    auto* a = Segment("A", 0);
    auto* b = Segment("B", 1);
    a->GetComponent<Rigidbody>()->IsKinematic = true;
    b->GetComponent<Rigidbody>()->UseGravity = false;
    auto* joint = b->AddComponent<CharacterJoint>();
    joint->ConnectedBody = a->GetComponent<Rigidbody>();
    joint->Anchor = {-0.5f, 0, 0};
    Steps(1);
    EXPECT_NEAR(joint->ConnectedAnchor.x, 0.5f, 1e-4f) << "worked out from the anchor";

    // Must be off before the scale changes, otherwise the connected anchor would be worked out
    // again from the enlarged body. At scale 2 the local anchor lies one unit from b's centre, so
    // b has to move from x = 1 to about 1.5 to keep its end at 0.5.
    joint->AutoConfigureConnectedAnchor = false;
    b->GetTransform().SetLocalScale(glm::vec3(2.0f));
    Steps(60);
    const glm::vec3 end = b->GetTransform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::distance(end, glm::vec3(0.5f, 3, 0)), 0.0f, 0.02f) << "kept the old connected anchor";
    joint->AutoConfigureConnectedAnchor = true;
    Steps(1);
    // Looser than the first check because the anchor is now derived from a simulated pose, not
    // from the exact starting one.
    EXPECT_NEAR(joint->ConnectedAnchor.x, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, FixedJointsComeAndGoAtRunTimeAndDieWithTheirBodies) {
    // No connected body is set here, so the joint pins the ball to the world.
    auto* held = Ball("Held", {0, 5, 0});
    auto* joint = held->AddComponent<FixedJoint>();
    Steps(30);
    EXPECT_TRUE(joint->IsBuilt());
    EXPECT_NEAR(held->GetTransform().Position().y, 5.0f, 0.01f) << "held by the world";
    DestroyImmediate(joint);
    Steps(10);
    // Ten steps are 0.2 s, in which free fall covers about 0.2 units, enough to pass the 0.1
    // margin.
    EXPECT_LT(held->GetTransform().Position().y, 4.9f);

    auto* other = Ball("Other", {3, 5, 0});
    other->GetComponent<Rigidbody>()->IsKinematic = true;
    joint = held->AddComponent<FixedJoint>();
    joint->ConnectedBody = other->GetComponent<Rigidbody>();
    Steps(1);
    EXPECT_TRUE(joint->IsBuilt());
    // Measured afresh, as the ball has already dropped below 5 by the time the second joint holds
    // it.
    const float y = held->GetTransform().Position().y;
    Steps(10);
    EXPECT_NEAR(held->GetTransform().Position().y, y, 0.01f);
    // Deactivating the connected object is enough to take the joint down; the object itself still
    // exists.
    other->SetActive(false);
    Steps(1);
    EXPECT_FALSE(joint->IsBuilt());
    Steps(10);
    EXPECT_LT(held->GetTransform().Position().y, y - 0.1f);
    DestroyImmediate(other);
    Steps(1);
    // Without a connected body a new joint holds to the world, as in the first half, so this case
    // has to be told apart from one whose body was lost.
    EXPECT_FALSE(joint->IsBuilt()) << "a destroyed connected body does not turn it into a world joint";
}

TEST_F(PhysicsTest, HingeLimitsAndMotorAct) {
    auto* door = Box("Door", {0.5f, 3, 0}, {1, 2, 0.1f});
    door->AddComponent<Rigidbody>()->UseGravity = false;
    auto* hinge = door->AddComponent<HingeJoint>();
    hinge->Axis = {0, 1, 0};
    // The door is one unit wide and centred at x = 0.5, so this anchor puts the hinge line at x =
    // 0.
    hinge->Anchor = {-0.5f, 0, 0};
    hinge->UseMotor = true;
    hinge->Motor = {.TargetVelocity = 90.0f, .Force = 100.0f};
    hinge->UseLimits = true;
    hinge->Limits = {.Min = -45.0f, .Max = 45.0f};
    Steps(100);
    // The 100 steps give the motor two seconds to reach a limit and rest there. The absolute value
    // accepts either turning direction.
    EXPECT_NEAR(std::abs(hinge->Angle()), 45.0f, 3.0f) << "driven to the limit";
    EXPECT_NEAR(door->GetTransform().TransformPoint({-0.5f, 0, 0}).x, 0.0f, 0.01f)
        << "turns about its anchor";
}

TEST_F(PhysicsTest, SpringPullsBackBeyondItsRange) {
    auto* weight = Ball("Weight", {0, 5, 0});
    auto* spring = weight->AddComponent<SpringJoint>();
    spring->Spring = 200.0f;
    spring->Damper = 5.0f;
    spring->MaxDistance = 0.5f;
    Steps(200);
    const float sag = 5.0f - weight->GetTransform().Position().y;
    // Within MaxDistance the spring does not pull; past it, 200 per unit balances a weight of 9.81
    // after 9.81 / 200 = 0.049, so the ball rests about 0.549 below its start. The four seconds
    // simulated let the swinging die down.
    EXPECT_NEAR(sag, 0.5f + 9.81f / 200.0f, 0.02f) << "hangs where spring force meets weight";
}
