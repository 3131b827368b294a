/*
 * Checks a bubble that attaches to the sausage on touch, switches off its gravity and lifts it
 * until a duration in real time is over, then destroys itself and gives gravity back. The tests
 * start the ride by calling OnTriggerEnter with a body collider and then count frames. Because a
 * burst destroys the bubble, its end is watched through references taken while it is alive.
 */
#include "HazardsFixture.h"

#include "mechanics/hazards/BubbleObject.h"

using namespace Platform;
using Testing::HazardsTest;

TEST_F(HazardsTest, ABubbleLiftsTheSausageForItsRealTimeDurationThenBursts) {
    Floor();
    PlayerController* player = SpawnPlayer({0, -0.5f, 0});
    auto* bubbleObject = GameObject::Create("Bubble");
    bubbleObject->GetTransform().SetPosition({2, 0, 0});
    auto* sphere = bubbleObject->AddComponent<SphereCollider>();
    sphere->IsTrigger = true;
    sphere->Radius = 0.3f;
    auto* bubble = bubbleObject->AddComponent<BubbleObject>();
    bubble->_duration = 2.0f;
    bubble->_force = 30.0f; // 0.6 N a part against no gravity
    Frames(5);

    bubble->OnTriggerEnter(*player->BodyColliders[4]);
    // A second part of the same sausage enters while the bubble is already carrying; it must
    // change neither the size nor the parent.
    bubble->OnTriggerEnter(*player->BodyColliders[3]);
    EXPECT_TRUE(bubble->Active());
    EXPECT_EQ(bubbleObject->GetTransform().Parent(), player->GetBodyCenter()) << "rides on the centre part";
    EXPECT_FLOAT_EQ(bubbleObject->GetTransform().LocalScale().x, BubbleObject::GROWTH)
        << "a second part entering does not grow it again";
    for (const auto& part : player->BodyParts) {
        EXPECT_FALSE(part->UseGravity);
    }

    // 114 of the 120 frames that 2 s take, so the bubble is still carrying but close to its end.
    RealSeconds(1.9);
    EXPECT_GT(player->Position().y, -0.2f) << "floated up";
    EXPECT_GT(player->BodyParts[0]->Velocity().y, 0.5f);
    ASSERT_TRUE(Ref<BubbleObject>(bubble)) << "still carrying within its duration";

    // Taken before the burst, so that it turns empty when the object is destroyed.
    Ref<GameObject> kept(bubbleObject);
    // Brings the total to 2.1 s, just past the duration.
    RealSeconds(0.2);
    EXPECT_FALSE(kept) << "burst after its duration";
    for (const auto& part : player->BodyParts) {
        EXPECT_TRUE(part->UseGravity);
    }
}

TEST_F(HazardsTest, AnUnusedBubbleCanBeDestroyedButACarryingOneStays) {
    PlayerController* player = SpawnPlayer({0, 0, 0});
    auto* unused = GameObject::Create("Unused")->AddComponent<BubbleObject>();
    auto* carrying = GameObject::Create("Carrying")->AddComponent<BubbleObject>();
    carrying->OnTriggerEnter(*player->BodyColliders[0]);
    // Both references are made before the destroy calls, as the raw pointer to the unused bubble
    // must not be followed afterwards.
    Ref<GameObject> unusedObject(&unused->GetGameObject()), carryingObject(&carrying->GetGameObject());
    unused->DestroyIfInActive();
    carrying->DestroyIfInActive();
    Frames(1);
    EXPECT_FALSE(unusedObject);
    EXPECT_TRUE(carryingObject);
}

TEST_F(HazardsTest, ABubbleBurstsOnTheSameFrameHoweverLongTheGameRanBefore) {
    // The real clock is a sum of frame times: its rounding grows with it, and a duration of whole
    // frames measured late in a long run must still end on the same frame.
    PlayerController* player = SpawnPlayer({0, 0, 0});
    std::vector<int> framesCarried;
    // The frames add up over the passes. The last bubble starts after 1000 + 7306 frames plus the
    // two earlier rides of 150, about 143 s into the run.
    for (int framesBefore : {0, 1000, 7306}) {
        Frames(framesBefore);
        auto* bubble = GameObject::Create("Bubble")->AddComponent<BubbleObject>();
        // 2.5 s at 60 frames a second is exactly 150 frames, the case where a tiny rounding error
        // could shift the end by one frame.
        bubble->_duration = 2.5f;
        bubble->OnTriggerEnter(*player->BodyColliders[2]);
        Ref<BubbleObject> carrying(bubble);
        int frames = 0;
        // The limit of 400 ends the loop for a bubble that never bursts, which then fails the
        // comparison below.
        while (carrying && frames < 400) {
            Frames(1);
            ++frames;
        }
        framesCarried.push_back(frames);
    }
    EXPECT_EQ(framesCarried, (std::vector<int>{150, 150, 150}));
}
