/*
 * Checks three level objects: a star that pays coins, a place that reacts to targets with a
 * matching tag, and a plane that appears at a victory. The handlers are called directly where
 * exact timing or tags matter, and the star is also tested with a falling sausage. Coins are read
 * from the fixture's fake game, the place's events from counters, and the plane's state from its
 * sprite, its child and its animator.
 */
#include "mechanics/MechanicsFixture.h"
#include "mechanics/StarObject.h"
#include "mechanics/TargetObject.h"
#include "mechanics/TargetPlace.h"
#include "mechanics/WinPlaneController.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Testing::MechanicsTest;

class StarAndTargetTest : public MechanicsTest {
protected:
    // The box touches nothing by itself; its collider is for handing to OnTriggerEnter, and the
    // tag marks it as part of the sausage.
    Platform::Collider& Part(const std::string& name, glm::vec3 at) {
        auto* part = Box(name, at, glm::vec3(0.2f));
        part->SetTag("BodyPart");
        return *part->GetComponent<Platform::BoxCollider>();
    }
};

TEST_F(StarAndTargetTest, TwoPartsInOneStepCollectTheStarOnce) {
    auto made =
        Platform::Templates::Instantiate("mechanics/CoinStar", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made) << made.Error();
    Platform::Ref<StarObject> star(made.Value()->GetComponent<StarObject>());
    Frames(1);
    star->OnTriggerEnter(Part("A", {0, 0, 0}));
    // No frame has run since the first touch, so the star still exists and must remember that it
    // was collected: 5 coins, not 10.
    star->OnTriggerEnter(Part("B", {0.1f, 0, 0}));
    EXPECT_EQ(game.Coins, 5);
    Frames(1);
    EXPECT_EQ(star.Get(), nullptr) << "gone once collected";
}

TEST_F(StarAndTargetTest, TheFallingSausageCollectsAStarOnItsWay) {
    auto made =
        Platform::Templates::Instantiate("mechanics/CoinStar", glm::vec3(0, 0.5f, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made) << made.Error();
    SpawnPlayer({0, 2, 0});
    Seconds(1.0);
    // Several body parts may pass through the star, but it pays once.
    EXPECT_EQ(game.Coins, 5);
}

TEST_F(StarAndTargetTest, OnlyAnObjectOfTheExactTagTriggersThePlace) {
    auto* place = Box("Place", {0, 0, 0}, glm::vec3(1))->AddComponent<TargetPlace>();
    place->_tag = "Crate";
    int entered = 0;
    int left = 0;
    place->OnEnter.AddListener([&] { ++entered; });
    place->OnExit.AddListener([&] { ++left; });
    struct Case {
        std::string tag;
        int calls;
    };
    // Tags are compared exactly, so "crate" does not match "Crate".
    for (const auto& [tag, calls] : {Case{"Crate", 1}, {"crate", 0}, {"", 0}}) {
        auto* crate = Box("Crate" + tag, {0, 0, 0}, glm::vec3(0.2f));
        auto* child = Box("Handle", {0, 0, 0}, glm::vec3(0.1f));
        // The collider that enters belongs to a child, while TargetObject sits on the parent, so
        // the place must look up the hierarchy. A match on the entering object alone would miss
        // it.
        child->GetTransform().SetParent(&crate->GetTransform());
        crate->AddComponent<TargetObject>()->_tag = tag;
        // Reset for each case. No frames run in this test, so physics adds no calls of its own to
        // the counters.
        entered = left = 0;
        place->OnTriggerEnter(*child->GetComponent<Platform::BoxCollider>()); // a collider below the target
        place->OnTriggerExit(*child->GetComponent<Platform::BoxCollider>());
        EXPECT_EQ(entered, calls) << tag;
        EXPECT_EQ(left, calls) << tag;
    }
}

TEST_F(StarAndTargetTest, TheWinPlaneShowsOnlyAtAVictoryWhileItIsEnabled) {
    auto made =
        Platform::Templates::Instantiate("mechanics/WinPlane", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made) << made.Error();
    Platform::GameObject& plane = *made.Value();
    auto* sprite = plane.GetComponent<Platform::SpriteRenderer>();
    Platform::GameObject* sparkles = &plane.GetTransform().Find("Sparkles")->GetGameObject();
    // The plane hides itself as it starts, so the checks for a hidden sprite and child need this
    // frame.
    Frames(1);
    ASSERT_FALSE(sprite->Enabled());
    ASSERT_FALSE(sparkles->ActiveSelf());

    // The plane does not hear victories while it is inactive, and enabling it again does not make
    // up for the one it missed.
    plane.SetActive(false);
    ServicesEvents::Victory(false);
    plane.SetActive(true);
    EXPECT_FALSE(sprite->Enabled()) << "a victory while disabled passes it by";

    ServicesEvents::Victory(false);
    EXPECT_TRUE(sprite->Enabled());
    EXPECT_TRUE(sparkles->ActiveSelf());
    // The sprite and the sparkles show at once, but the animator needs a frame to enter its state.
    Frames(1);
    EXPECT_TRUE(plane.GetComponent<Platform::Animator>()->IsInState("Appear"));
}

} // namespace
