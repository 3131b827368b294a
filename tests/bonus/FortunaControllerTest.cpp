/*
 * Builds a prize wheel from plain engine objects and checks its layout, its spin and its winning
 * slot. BuildWheel makes the slots and the controller, Init deals out gifts and coin amounts, and
 * a spin then runs towards a slot the test has picked. The engine is stepped until the completion
 * callback fires, with a limit in game seconds so that an endless spin fails the test. Two tests
 * seed Random before building, which makes their runs repeatable.
 */
#include "bonus/FortunaController.h"
#include "bonus/FortuneItem.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

/// A wheel of eight slots facing the camera, its pointer straight above the centre.
class WheelTest : public Testing::EngineTest {
protected:
    // Places the slots on a circle of radius 2 in the wheel's local XZ plane, which the tilt of
    // -90 degrees stands upright. With eight slots, slot 0 sits at local (0, 0, 2) and slot 2 at
    // about (2, 0, 0). The slots exist before the controller is added, and a caller may read Items
    // as soon as this returns, before any Init.
    FortunaController& BuildWheel(int slots = 8) {
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
        wheel->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        for (int i = 0; i < slots; ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i));
            slot->GetTransform().SetParent(&wheel->GetTransform(), false);
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(slots);
            slot->GetTransform().SetLocalPosition({2.0f * std::sin(angle), 0.0f, 2.0f * std::cos(angle)});
            auto* item = slot->AddComponent<FortuneItem>();
            item->_view = slot->AddComponent<MeshRenderer>();
        }
        auto* controller = wheel->AddComponent<FortunaController>();
        controller->_pointerOffset = {0.0f, 0.0f, 0.0f};
        return *controller;
    }

    /// Spins to target and runs until the completion; the game seconds it took, or a negative number.
    double SpinTo(FortunaController& wheel, FortuneItem& target, double budget, FortuneItem** landed) {
        const double start = Time::GameTime();
        bool done = false;
        wheel.Spin(
            [&](FortuneItem& item) {
                done = true;
                *landed = &item;
            },
            target);
        // The lambda reads done, which the completion sets during a frame. If the budget runs out
        // first, landed keeps the caller's value and the result is -1.
        engine->RunUntil([&] { return done; }, budget);
        return done ? Time::GameTime() - start : -1.0;
    }
};

TEST_F(WheelTest, LayoutHoldsTheAskedGiftsAndOnlyRemoteCoinAmounts) {
    FortunaController& wheel = BuildWheel();
    const std::vector<int> coins{75, 150, 225};
    struct Case {
        int gifts;
        int expected;
    };
    // The last two rows go outside the range: 12 gifts on eight slots fill all eight, and -1
    // counts as none. Only the first entry has to spell out Case, because the list takes its
    // element type from it.
    for (auto [gifts, expected] : {Case{3, 3}, {1, 1}, {0, 0}, {8, 8}, {12, 8}, {-1, 0}}) {
        wheel.Init(coins, gifts);
        int giftSlots = 0;
        for (const auto& item : wheel.Items) {
            if (item->IsGift()) {
                ++giftSlots;
            } else {
                EXPECT_NE(std::find(coins.begin(), coins.end(), item->Coins()), coins.end()) << item->Coins();
            }
        }
        EXPECT_EQ(giftSlots, expected) << gifts;
    }
}

TEST_F(WheelTest, ShuffledLayoutsPutTheGiftsInDifferentSlots) {
    FortunaController& wheel = BuildWheel();
    // Sized from Items before the first Init, so the wheel must already know its slots here.
    std::vector<bool> everGift(wheel.Items.size(), false);
    for (int visit = 0; visit < 20; ++visit) {
        wheel.Init({10}, 2);
        for (std::size_t i = 0; i < wheel.Items.size(); ++i) {
            everGift[i] = everGift[i] || wheel.Items[i]->IsGift();
        }
    }
    // Twenty visits place 40 gifts in all. A layout that never moved would mark just two slots, so
    // at least five marked ones show that the gifts wander.
    EXPECT_GT(std::count(everGift.begin(), everGift.end(), true), 4);
}

TEST_F(WheelTest, EverySpinEndsUnderThePointerOnTheSlotItChose) {
    struct Case {
        const char* name;
        AnimationCurve endCurve;
        float endTime;
    };
    // The first slow-down curve ends at 0: only the floor speed carries the wheel on to its target.
    const Case cases[] = {{"ends at 0", AnimationCurve::Linear(0, 1, 1, 0), 1.0f},
                          {"ends at 0.3", AnimationCurve::Linear(0, 1, 1, 0.3f), 1.4f},
                          {"no slow-down", AnimationCurve::Linear(0, 1, 1, 0), 0.0f}};
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            // Seeded before the wheel is built, so the layout and the target drawn below are the
            // same on every run, and a failure can be repeated from the seed in its message.
            Random::InitState(seed);
            FortunaController& wheel = BuildWheel();
            wheel._endSpeedCurve = c.endCurve;
            wheel._endTime = c.endTime;
            wheel.Init();
            // Items has indexes 0 to 7, so this relies on Range leaving out its upper bound.
            FortuneItem& target = *wheel.Items[static_cast<std::size_t>(Random::Range(0, 8))];
            FortuneItem* landed = nullptr;
            // Spin-up, cruise and slow-down take 4 s; at worst the wheel then needs most of a turn to
            // meet the pointer and one more turn before it stops, both at the floor speed.
            const double bound = 4.0 + 2.0 * 360.0 / wheel.FloorSpeed() + 1.0;
            // The bound follows from the wheel's own floor speed: at 90 degrees a second it would
            // be 4 + 8 + 1 = 13 s.
            const double took = SpinTo(wheel, target, bound, &landed);
            ASSERT_GE(took, 0.0) << c.name << ", seed " << seed << ": the spin never ended";
            EXPECT_EQ(landed, &target) << c.name << ", seed " << seed;
            EXPECT_GE(wheel.DotItem(target), FortunaController::UNDER_POINTER) << c.name << ", seed " << seed;
            EXPECT_EQ(wheel._speed, 0.0f);
            EXPECT_FALSE(wheel.Spinning());
            // The references to this wheel and its target must not be used from here on. A frame
            // passes before the next round builds its own wheel.
            Destroy(&wheel.GetGameObject());
            engine->RunFrames(1);
        }
    }
}

TEST_F(WheelTest, TheTargetGoesRoundOnceMoreAfterTheSlowDown) {
    Random::InitState(7);
    FortunaController& wheel = BuildWheel();
    wheel.Init();
    FortuneItem& target = *wheel.Items[3];
    bool done = false;
    bool leftPointer = false;
    bool reachedFarSide = false;
    const double slowDownEnds = 1.0 + 2.0 + 1.0;
    const double start = Time::GameTime();
    wheel.Spin([&](FortuneItem&) { done = true; }, target);
    while (!done && Time::GameTime() - start < 120.0) {
        engine->RunFrames(1);
        if (Time::GameTime() - start > slowDownEnds + 0.05) {
            leftPointer = leftPointer || wheel.DotItem(target) < FortunaController::UNDER_POINTER;
            // Both flags stay true once set, because the wheel stops with the target back under
            // the pointer and the last frame alone would not show the trip. leftPointer is updated
            // first, so one frame may set both.
            reachedFarSide = reachedFarSide || (leftPointer && wheel.DotItem(target) < -0.9f);
        }
    }
    ASSERT_TRUE(done);
    EXPECT_TRUE(reachedFarSide);
}

TEST_F(WheelTest, TheWinningSlotBlinksUntilItIsSetUpAgain) {
    FortunaController& wheel = BuildWheel();
    wheel._endSpeedCurve = AnimationCurve::Linear(0, 1, 1, 0.3f);
    wheel.Init();
    FortuneItem& target = *wheel.Items[0];
    FortuneItem* landed = nullptr;
    ASSERT_GE(SpinTo(wheel, target, 30.0, &landed), 0.0);
    EXPECT_TRUE(target.Blinking());
    // Setting the slot up again is what ends the blinking; no frame runs in between.
    target.SetupAsCoins(5);
    EXPECT_FALSE(target.Blinking());
    EXPECT_EQ(target.Coins(), 5) << "the slot pays its new prize at once, before its look has changed";
}

} // namespace
