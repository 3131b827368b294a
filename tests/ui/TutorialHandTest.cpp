/*
 * Checks the tutorial hand's looping gesture in two ways: by asking for the pose at given times,
 * and by running frames and reading the anchors and opacity it sets. Its four phases last 0.4,
 * 0.4, 0.2 and 0.5 seconds, and the expected values are worked out from these.
 */
#include "platform/ui/UIFixture.h"

#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/TutorialHand.h"

using namespace Platform;

class TutorialHandTest : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject& canvas = MakeCanvas();
        GameObject* finger = GameObject::Create("Hand", canvas.GetScene());
        finger->GetTransform().SetParent(&canvas.GetTransform(), false);
        GameObject* root = GameObject::Create("Tutorial", canvas.GetScene());
        // Kept inactive until the positions, times and references are set, so that the component
        // first becomes active with all of them in place.
        root->SetActive(false);
        root->GetTransform().SetParent(&canvas.GetTransform(), false);
        hand = root->AddComponent<TutorialHand>();
        hand->From = {0.2f, 0.4f};
        hand->To = {0.6f, 0.8f};
        hand->PressSeconds = 0.4f;
        hand->SwipeSeconds = 0.4f;
        hand->LiftSeconds = 0.2f;
        hand->RestSeconds = 0.5f;
        hand->_hand = &UI::RectTransform::Require(*finger);
        hand->_group = finger->AddComponent<UI::CanvasGroup>();
        root->SetActive(true);
    }
    TutorialHand* hand = nullptr;
};

TEST_F(TutorialHandTest, PressesFlicksLiftsRestsAndAgain) {
    ASSERT_FLOAT_EQ(hand->Period(), 1.5f);
    struct Case {
        float at;
        glm::vec2 where;
        float alpha;
    };
    // Opacity rises until 0.4, the hand travels until 0.8, opacity falls until 1.0, then it rests
    // until 1.5. At 0.6 half the way is done: (0.4, 0.6). The time 2.1 is 1.5 + 0.6, the same pose
    // one period later.
    for (auto [at, where, alpha] :
         {Case{0.0f, {0.2f, 0.4f}, 0.0f}, Case{0.4f, {0.2f, 0.4f}, 1.0f}, Case{0.6f, {0.4f, 0.6f}, 1.0f},
          Case{0.8f, {0.6f, 0.8f}, 1.0f}, Case{1.0f, {0.6f, 0.8f}, 0.0f}, Case{1.3f, {0.6f, 0.8f}, 0.0f},
          Case{2.1f, {0.4f, 0.6f}, 1.0f}}) {
        const TutorialHand::Pose pose = hand->PoseAt(at);
        EXPECT_NEAR(pose.At.x, where.x, 1e-4f) << at;
        EXPECT_NEAR(pose.At.y, where.y, 1e-4f) << at;
        EXPECT_NEAR(pose.Alpha, alpha, 1e-4f) << at;
    }
    EXPECT_LT(hand->PoseAt(0.6f).Scale, hand->PoseAt(1.3f).Scale) << "pressed while it flicks";
}

TEST_F(TutorialHandTest, KeepsShowingTheFlickWhileTheGameIsPaused) {
    Time::SetTimeScale(0.0f);
    engine->RunFrames(36); // 0.6 s of real time: half way along the flick
    // The flick covers 0.4 in 0.4 s, so a frame moves the anchor by about 0.017 and the tolerance
    // allows nearly two.
    EXPECT_NEAR(hand->_hand->AnchorMin.x, 0.4f, 0.03f);
    EXPECT_NEAR(hand->_hand->AnchorMin.y, 0.6f, 0.03f);
    EXPECT_EQ(hand->_hand->AnchorMin, hand->_hand->AnchorMax) << "a point, not a stretch";
    EXPECT_FLOAT_EQ(hand->_group->Alpha, 1.0f);
    // The time scale is global; left at 0 it would outlast the hand it was set for.
    Time::SetTimeScale(1.0f);
}
