/*
 * Checks pads that change the sausage's size when its head enters them. A pad is armed until used;
 * a flipping pad arms itself again with the opposite size once the sausage has stayed away for 1.5
 * s. The sausage stands far from the pads, and the tests pass its head collider to the enter and
 * exit handlers, so visits happen exactly when wanted. Pads are set up after they are instantiated
 * but before frames run.
 */
#include "mechanics/SizeObject.h"
#include "mechanics/MechanicsFixture.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"

namespace {

using Testing::MechanicsTest;

class SizeObjectTest : public MechanicsTest {
protected:
    void SetUp() override {
        MechanicsTest::SetUp();
        // Set before the sausage is spawned.
        Settings().ReduceSize = 0.5f;
        Box("Floor", {0, -0.5f, 0}, {30, 1, 3});
        player = SpawnPlayer({-8, 0.4f, 0}); // far from the pads: the test says when it touches one
        Platform::Time::SetTimeScale(1.0f);  // so the seconds below are game seconds
    }
    SizeObject* Pad(glm::vec3 at, SizeType type, bool flips) {
        auto made = Platform::Templates::Instantiate("mechanics/SizePad", at, glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(made) << made.Error();
        auto* pad = made.Value()->GetComponent<SizeObject>();
        pad->_currentType = type;
        pad->_switchEffectAfterApply = flips;
        return pad;
    }
    // The fifth body part serves as the head, so the sausage needs at least five.
    Platform::Collider& Head() { return *player->BodyParts[4]->GetComponent<Platform::Collider>(); }
    void Visit(SizeObject* pad) {
        // The two frames let the size change take effect before the head leaves; the exit then
        // starts a flipping pad's wait.
        pad->OnTriggerEnter(Head());
        Frames(2);
        pad->OnTriggerExit(Head());
    }

    PlayerController* player = nullptr;
};

TEST_F(SizeObjectTest, PadShrinksOnceAndASausageOfItsSizePassesFreely) {
    SizeObject* pad = Pad({0, 0, 0}, SizeType::Reduce, false);
    Frames(2);
    Visit(pad);
    EXPECT_EQ(player->CurrentSizeType, SizeType::Reduce);
    EXPECT_FALSE(pad->Armed()) << "used up";
    // The pad's children show its state: "Down" for shrinking, "Up" for enlarging and "Off" once
    // it is used up.
    EXPECT_FALSE(pad->GetGameObject().GetTransform().Find("Down")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pad->GetGameObject().GetTransform().Find("Off")->GetGameObject().ActiveSelf());

    SizeObject* second = Pad({3, 0, 0}, SizeType::Reduce, false);
    Frames(2);
    Visit(second);
    // A pad whose size the sausage already has is not spent by the visit.
    EXPECT_TRUE(second->Armed()) << "already small: nothing to do";
}

TEST_F(SizeObjectTest, FlippingPadEnlargesOnTheNextVisitAfterTheSausageWasGone) {
    SizeObject* pad = Pad({0, 0, 0}, SizeType::Reduce, true);
    Frames(2);
    Visit(pad);
    ASSERT_EQ(player->CurrentSizeType, SizeType::Reduce);
    Seconds(1.0);
    pad->OnTriggerEnter(Head()); // back within 1.5 s: the flip is off
    Seconds(1.0);
    // Two seconds have passed since the first exit, more than the 1.5 s wait, so a pad still
    // unarmed shows that the return cancelled the wait.
    EXPECT_FALSE(pad->Armed());
    pad->OnTriggerExit(Head());
    // The wait starts afresh at the second exit, and 1.6 s is just past it.
    Seconds(1.6);
    EXPECT_TRUE(pad->Armed());
    EXPECT_TRUE(pad->GetGameObject().GetTransform().Find("Up")->GetGameObject().ActiveSelf())
        << "shows enlarge";
    Visit(pad);
    EXPECT_EQ(player->CurrentSizeType, SizeType::Default);
}

TEST_F(SizeObjectTest, DependantsFollowOneLevelDeep) {
    SizeObject* a = Pad({0, 0, 0}, SizeType::Reduce, false);
    SizeObject* b = Pad({3, 0, 0}, SizeType::Reduce, false);
    SizeObject* c = Pad({6, 0, 0}, SizeType::Reduce, false);
    a->_dependentedObjects = {b};
    b->_dependentedObjects = {c};
    Frames(2);
    // The pads form a chain from a to b to c. Changing a must reach b and stop there, so c keeps
    // Reduce.
    a->SetType(SizeType::Default, false, false);
    EXPECT_EQ(b->_currentType, SizeType::Default);
    EXPECT_EQ(c->_currentType, SizeType::Reduce) << "a dependant's dependants stay";
}

} // namespace
