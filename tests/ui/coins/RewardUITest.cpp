/*
 * Checks the layer that flies reward pictures from one rectangle to another. SetUp loads the
 * shipped layer and adds a start and a target element under the same container. Spawn then sends
 * out items from a prewarmed pool, and running frames moves them. The tests keep two signs apart:
 * an item's Active flag says that it is in use, while Drawn says that its image is switched on.
 */
#include "CoinsFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "ui/coins/RewardUI.h"

#include <algorithm>

using namespace Platform;
using Testing::LayerTest;

class RewardTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        reward = &Load<RewardUI>("ui/Reward.json");
        start = &Element("From", {-300.0f, -500.0f});
        target = &Element("To", {300.0f, 700.0f});
        engine->RunFrames(1);
    }

    UI::RectTransform& Element(const std::string& name, glm::vec2 position) {
        GameObject* object = GameObject::Create(name, scene);
        object->GetTransform().SetParent(&screens->GetTransform(), false);
        auto& rect = UI::RectTransform::Require(*object);
        rect.AnchoredPosition = position;
        return rect;
    }
    [[nodiscard]] int Active() const {
        // Idle items stay in the list, so the flag of each one is read. An empty reference counts
        // as idle.
        return static_cast<int>(
            std::count_if(reward->_items.begin(), reward->_items.end(),
                          [](const Ref<RewardItemUI>& item) { return item && item->Active; }));
    }
    static bool Drawn(const RewardItemUI& item) { return item.GetComponent<UI::Image>()->Enabled(); }

    RewardUI* reward = nullptr;
    UI::RectTransform* start = nullptr;
    UI::RectTransform* target = nullptr;
};

TEST_F(RewardTest, SpawnLaunchesExactlyItsCountReusingIdleItemsFirst) {
    ASSERT_EQ(reward->_items.size(), 50u) << "prewarmed";
    EXPECT_EQ(Active(), 0);
    for (const auto& item : reward->_items) {
        EXPECT_FALSE(Drawn(*item));
    }

    reward->Spawn(RewardItemSettings{}, *start, *target, 3);
    EXPECT_EQ(Active(), 3);
    EXPECT_EQ(reward->_items.size(), 50u);

    // No frame runs between the launches, so the first three are still in use: 50 - 3 leaves 47
    // free, and the 48th item has to be built.
    reward->Spawn(RewardItemSettings{}, *start, *target, 48);
    EXPECT_EQ(Active(), 51);
    EXPECT_EQ(reward->_items.size(), 51u) << "47 idle items reused, one built";
}

TEST_F(RewardTest, ItemsFlyAlongTheCurvesFromStartToTargetAndStop) {
    auto icon = UI::Sprite::Load("ui/sprites/circle.png");
    ASSERT_TRUE(icon) << icon.Error();
    RewardItemSettings settings;
    settings.Icon = icon.Value();
    reward->Spawn(settings, *start, *target, 1);
    // An idle pool hands out its first entry, so this is the item just launched. Its size is set
    // by Spawn itself, before any frame runs.
    RewardItemUI& item = *reward->_items[0];
    EXPECT_EQ(item.GetComponent<UI::RectTransform>()->SizeDelta, glm::vec2(256.0f, 256.0f))
        << "sized to its picture";

    engine->RunFrames(30); // half of the one-second flight
    const glm::vec3 from = start->GetTransform().Position();
    const glm::vec3 to = target->GetTransform().Position();
    const glm::vec3 halfway = item.GetTransform().Position();
    EXPECT_TRUE(Drawn(item));
    // Half the time must mean half the way on both axes, and a scale of one half as well.
    EXPECT_NEAR(halfway.x, (from.x + to.x) / 2.0f, 0.5f);
    EXPECT_NEAR(halfway.y, (from.y + to.y) / 2.0f, 0.5f);
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 0.5f, 1e-3f);

    // Brings the total to 61 frames, one past the 60 of a one-second flight. The item then stops
    // being drawn but stays where the target is.
    engine->RunFrames(31);
    EXPECT_FALSE(item.Active);
    EXPECT_FALSE(Drawn(item));
    EXPECT_NEAR(item.GetTransform().Position().x, to.x, 0.5f);
    EXPECT_NEAR(item.GetTransform().Position().y, to.y, 0.5f);
}

TEST_F(RewardTest, ItemsWaitOutTheirDelayUndrawnAndUnmoved) {
    RewardItemSettings settings;
    settings.Delay = 0.5f;
    reward->Spawn(settings, *start, *target, 20);
    std::vector<glm::vec3> before;
    for (int i = 0; i < 20; ++i) {
        // Taken before any frame runs, so an item that is still waiting must match its entry
        // exactly.
        before.push_back(reward->_items[i]->GetTransform().Position());
    }
    engine->RunFrames(1);
    int waiting = 0;
    for (int i = 0; i < 20; ++i) {
        const RewardItemUI& item = *reward->_items[i];
        // Items with a very short delay may already have set off after one frame, so they are
        // passed over. The count after the loop makes sure that enough items were really checked.
        if (item.Delay > 0.0f) {
            ++waiting;
            EXPECT_FALSE(Drawn(item)) << i;
            EXPECT_EQ(item.GetTransform().Position(), before[i]) << i;
        }
    }
    EXPECT_GT(waiting, 10) << "the delays are spread over half a second";
    // The longest delay of 0.5 s and the one-second flight need 90 frames; with the one already
    // run this makes 101.
    engine->RunFrames(100);
    EXPECT_EQ(Active(), 0);
}

TEST_F(RewardTest, HidingTheLayerStopsEveryItem) {
    reward->Spawn(RewardItemSettings{}, *start, *target, 5);
    engine->RunFrames(10);
    ASSERT_EQ(Active(), 5);
    reward->SetActive(false);
    // Checked without running a frame, so hiding has to stop the items at once.
    EXPECT_EQ(Active(), 0);
    for (const auto& item : reward->_items) {
        EXPECT_FALSE(Drawn(*item));
    }
    EXPECT_FALSE(reward->DeactivateOnInit()) << "the hide-all reset shows the layer again";
}
