/*
 * Checks how transforms combine through a parent chain: world and local conversions, reparenting,
 * sibling order, versions and activation. The tests build small hierarchies with
 * GameObject::Create, change one transform and read the result back through another accessor, so a
 * stale cached value would show up. Vector results go through ExpectNear because rotations bring
 * rounding error, while indices and pointers are compared exactly.
 */
#include "EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

using namespace Platform;

namespace {

class TransformTest : public Testing::EngineTest {};

// Compares component by component with an absolute tolerance of 1e-4, and prints both vectors on
// failure because glm types have no readable gtest output of their own here.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

} // namespace

TEST_F(TransformTest, WorldAndLocalConversionsFollowTheParentChain) {
    Transform& parent = GameObject::Create("Parent")->GetTransform();
    Transform& child = GameObject::Create("Child")->GetTransform();
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetParent(&parent, false);
    child.SetLocalPosition({1, 0, 0});

    ExpectNear(child.Position(), {1, 2, 1}); // +x turned 90° about y points to -z, scaled by 2
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 0, 0});
    // Forward is local +z, and the parent's 90° turn about y carries it to +x.
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});

    // A world position is written through the scaled and turned parent, so the local position has
    // to be solved for. The rotation must stay the parent's 90°.
    child.SetPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 0, 0});
    ExpectNear(child.EulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform& a = GameObject::Create("A")->GetTransform();
    Transform& b = GameObject::Create("B")->GetTransform();
    Transform& item = GameObject::Create("Item")->GetTransform();
    a.SetPosition({5, 0, 0});
    item.SetPosition({1, 1, 1});

    item.SetParent(&a, true);
    ExpectNear(item.Position(), {1, 1, 1});
    // With the world pose kept, the local position is the offset from a: 1 - 5 = -4 on x.
    ExpectNear(item.LocalPosition(), {-4, 1, 1});

    // Keeping the local pose instead moves the item in the world. B still stands at the origin, so
    // local and world positions agree.
    item.SetParent(&b, false);
    ExpectNear(item.LocalPosition(), {-4, 1, 1});
    ExpectNear(item.Position(), {-4, 1, 1});
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(item.Parent(), &b);
}

TEST_F(TransformTest, ChildOrderCanBeChangedAndFound) {
    Transform& root = GameObject::Create("Root")->GetTransform();
    std::vector<Transform*> children;
    for (const char* name : {"One", "Two", "Three"}) {
        children.push_back(&GameObject::Create(name)->GetTransform());
        children.back()->SetParent(&root);
    }
    // The order becomes Three, One, Two, which pushes One from index 0 to index 1.
    children[2]->SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), children[2]);
    EXPECT_EQ(children[0]->GetSiblingIndex(), 1);
    children[2]->SetSiblingIndex(2);
    EXPECT_EQ(root.GetChild(2), children[2]);
    EXPECT_EQ(root.Find("Two"), children[1]);
    EXPECT_EQ(root.Find("Missing"), nullptr);
    EXPECT_EQ(root.GetChild(3), nullptr);
}

TEST_F(TransformTest, VersionGrowsWhenAnAncestorMoves) {
    Transform& parent = GameObject::Create("Parent")->GetTransform();
    Transform& child = GameObject::Create("Child")->GetTransform();
    child.SetParent(&parent);
    // The child itself is not written to after this read, so growth can come only from the
    // parent's move.
    const auto before = child.Version();
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_GT(child.Version(), before);
    ExpectNear(child.Position(), {0, 1, 0});
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->AddComponent<Testing::Probe>();
    parent->SetActive(false);
    // Drops whatever the probe logged while being added, so the final comparison sees just the
    // calls caused by reparenting.
    TakeCalls();
    child->GetTransform().SetParent(&parent->GetTransform());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"OnDisable:Child"}));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    Transform& t = GameObject::Create("T")->GetTransform();
    // The angles must come back in the form they were set: 270 rather than -90, and a pitch of 80
    // close to the 90° pole, where yaw and roll are hard to tell apart.
    for (glm::vec3 angles : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 270), glm::vec3(80, 0, 45)}) {
        t.SetEulerAngles(angles);
        ExpectNear(t.EulerAngles(), angles);
    }
}
