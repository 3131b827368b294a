/*
 * Checks the lift, drag, body list and waves of a water volume. PushingForce is asked directly for
 * the force at a given point and time, while the other tests let the physics run on floating
 * balls. Every test starts from Tank, whose surface and bottom point fix the depth scale: 1.5 m
 * from no depth to full depth. Some tests then raise _maxPushingForce so that the lift can
 * outweigh gravity.
 */
#include "HazardsFixture.h"

#include "mechanics/hazards/Water.h"

using namespace Platform;
using Testing::HazardsTest;

namespace {

class WaterTest : public HazardsTest {
protected:
    /// A tank from y = -1 to 1 (surface at 1), full buoyancy from y = -0.5 down, waves in the top 0.25 m.
    Water* Tank() {
        auto* tank = Box("Water", {0, 0, 0}, {4, 2, 2});
        // As a trigger the box lets bodies sink into it, and entering or leaving it is what
        // changes the body count.
        tank->GetComponent<BoxCollider>()->IsTrigger = true;
        auto* bottom = GameObject::Create("Bottom");
        bottom->GetTransform().SetPosition({0, -0.5f, 0});
        auto* water = tank->AddComponent<Water>();
        water->_bottomPoint = bottom;
        water->_noizePower = 0.25f;
        return water;
    }
};

} // namespace

TEST_F(WaterTest, BuoyancyGrowsWithDepthFromTheSurfaceToTheBottomPoint) {
    Water* water = Tank();
    struct Case {
        float y;
        float force;
    };
    // The depth factor is (1 - y) / 1.5 held between 0 and 1, and the force is 3 + 7 times that: y
    // = 0.25 gives 0.75 / 1.5 = 0.5, so 6.5. Points above the surface keep the 3, and points under
    // the bottom point keep the 10. The cases also avoid the waves: at y = 1 the factor they scale
    // is zero, and the rest lie outside the band.
    for (auto [y, force] : {Case{1.5f, 3.0f}, {1.0f, 3.0f}, {0.25f, 6.5f}, {-0.5f, 10.0f}, {-0.9f, 10.0f}}) {
        EXPECT_NEAR(water->PushingForce({0.5f, y, 0}, 3.7), force, 1e-4f) << y;
    }
}

TEST_F(WaterTest, WavesStirOnlyTheBandUnderTheSurface) {
    Water* water = Tank();
    // Force without waves 0.1 m down: 3 + 0.0667 * 7 = 3.467, so waves may take the part above 3
    // no further than 0.467 * 0.25 = 0.117.
    const float still = 3.0f + (1.0f - 0.9f) / 1.5f * 7.0f;
    bool stirred = false;
    for (double time = 0.0; time < 5.0; time += 0.37) {
        const float force = water->PushingForce({1.0f, 0.9f, 0}, time);
        // The wave term scales the depth factor by at most the band's strength either way.
        EXPECT_LE(std::abs(force - 3.0f), (still - 3.0f) * 0.25f + 1e-4f);
        stirred = stirred || std::abs(force - water->PushingForce({1.0f, 0.9f, 0}, time + 0.5)) > 1e-4f;
    }
    EXPECT_TRUE(stirred) << "the force changes over time in the band";
}

TEST_F(WaterTest, ABodyFloatsWhereTheLiftMatchesItsWeightAndLeavesTheListOnExit) {
    Water* water = Tank();
    water->_maxPushingForce = 20.0f;
    Rigidbody* ball = Ball("Ball", {0, 0.9f, 0}, 0.1f);
    RealSeconds(6.0);
    // (9.81 - 3) / (20 - 3) of the way from the surface down to the bottom point.
    EXPECT_NEAR(ball->Position().y, 1.0f - 0.4006f * 1.5f, 0.1f);
    EXPECT_LT(glm::length(ball->Velocity()), 0.2f) << "the drag has calmed it";
    ASSERT_EQ(water->BodyCount(), 1);

    // Far above the tank, so the trigger reports an exit; the frames after it let the physics
    // notice the move.
    ball->SetPosition({0, 5, 0});
    Frames(2);
    EXPECT_EQ(water->BodyCount(), 0);
}

TEST_F(WaterTest, ADestroyedBodyDropsOutWithoutSkippingTheNext) {
    Water* water = Tank();
    water->_maxPushingForce = 20.0f;
    Rigidbody* first = Ball("First", {-1, 0.5f, 0}, 0.1f);
    Rigidbody* second = Ball("Second", {1, 0.5f, 0}, 0.1f);
    Frames(2);
    ASSERT_EQ(water->BodyCount(), 2);
    // The body goes while the water still lists it, so the list has to shed a dead entry and still
    // push the one behind it in the same pass.
    DestroyImmediate(&first->GetGameObject());
    RealSeconds(4.0);
    EXPECT_GT(second->Position().y, 0.0f) << "still buoyed";
    EXPECT_EQ(water->BodyCount(), 1);
}

TEST_F(WaterTest, HidesItselfAtVictory) {
    Water* water = Tank();
    Frames(1);
    ServicesEvents::Victory(false);
    EXPECT_FALSE(water->GetGameObject().ActiveSelf());
}

TEST_F(WaterTest, TheWavesRunFromTheTankStartHoweverLongTheGameRanBefore) {
    // A ball bobbing in the wavy band traces the same path in a level played first or much later.
    const auto heightsAfter = [this](double secondsBefore) {
        RealSeconds(secondsBefore);
        Water* water = Tank();
        Rigidbody* ball = Ball("Ball", {1.5f, 0.9f, 0}, 0.1f);
        std::vector<float> heights;
        // Four samples half a second apart, 2 s in all.
        for (int second = 0; second < 4; ++second) {
            RealSeconds(0.5);
            heights.push_back(ball->Position().y);
        }
        DestroyImmediate(&ball->GetGameObject());
        DestroyImmediate(&water->GetGameObject());
        return heights;
    };
    const std::vector<float> first = heightsAfter(0.0);
    // The heights are compared exactly, so the wave clock must not carry in the 100 s that ran
    // before the second tank was made.
    EXPECT_EQ(heightsAfter(100.0), first);
}
