/*
 * Checks the star widgets by building them from bare elements, setting their references by hand
 * and running frames. A numbered star shrinks along a curve before it hides, the row shows its
 * stars when it is enabled, and the animated star waits out a delay before it fills. Waits are
 * counted in frames, 60 to a second, and mostly chosen to end just past the moment that matters.
 */
#include "platform/ui/UIFixture.h"

#include "platform/animation/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/StarController.h"
#include "ui/StarElement.h"
#include "ui/StarUI.h"

namespace {

class StarWidgets : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas();
    }

    /// A numbered star with its image and text, shown.
    ::UI::StarElement& Element() {
        Platform::GameObject& star = MakeElement("Star", *canvas);
        auto* element = star.AddComponent<::UI::StarElement>();
        // The references are filled before the SetActive below, which switches the image and the
        // text on.
        element->_image = Platform::Ref<Platform::UI::Image>(
            MakeElement("Image", star).AddComponent<Platform::UI::Image>());
        element->_textMesh =
            Platform::Ref<Platform::UI::Text>(MakeElement("Text", star).AddComponent<Platform::UI::Text>());
        element->SetActive(true);
        return *element;
    }

    Platform::GameObject* canvas = nullptr;
};

TEST_F(StarWidgets, AStarGoingInactiveShrinksAlongItsCurveThenHides) {
    ::UI::StarElement& star = Element();
    // The value rises evenly from 0 to 1 over one second, so the whole shrink takes 60 frames.
    star.SetFadeCurve(Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    star.SetActive(false);
    engine->RunFrames(30); // half a second
    // The curve is at 0.5 here, which gives 2 × 0.5 = 1. The tolerance leaves room for one frame,
    // worth 2/60 ≈ 0.033.
    const float half = star._image->GetTransform().LocalScale().x;
    EXPECT_NEAR(half, 1.0f, 0.05f) << "2 × (1 − 0.5)";
    EXPECT_TRUE(star._image->Enabled());
    star.SetActive(false); // already fading: no new start
    // 62 frames in all, just past the end of the curve. Had the second SetActive started the fade
    // again, only 32 of its 60 frames would be over and the image would still be enabled.
    engine->RunFrames(32);
    EXPECT_FALSE(star._image->Enabled());
    EXPECT_FALSE(star._textMesh->Enabled());

    star.SetActive(true);
    EXPECT_TRUE(star._image->Enabled());
    EXPECT_EQ(star._textMesh->GetTransform().LocalScale(), glm::vec3(1.0f)) << "shown again at full size";
    star.SetNumber(42);
    EXPECT_EQ(star._textMesh->Value, "42");
}

TEST_F(StarWidgets, TheRowShowsAllThreeStarsWhenEnabled) {
    Platform::GameObject& row = MakeElement("Stars", *canvas);
    // Inactive while the stars are assigned, so that enabling the row below is what shows them.
    row.SetActive(false);
    auto* ui = row.AddComponent<::UI::StarUI>();
    ::UI::StarElement* stars[] = {&Element(), &Element(), &Element()};
    for (::UI::StarElement* star : stars) {
        star->SetActive(false);
    }
    ui->_starFirst = Platform::Ref<::UI::StarElement>(stars[0]);
    ui->_starSecond = Platform::Ref<::UI::StarElement>(stars[1]);
    ui->_starThird = Platform::Ref<::UI::StarElement>(stars[2]);
    row.SetActive(true);
    for (::UI::StarElement* star : stars) {
        EXPECT_TRUE(star->Active());
    }
    // The test gives the row no lives, so the value is still -1.
    EXPECT_EQ(ui->LastLives(), -1);
}

TEST_F(StarWidgets, AFilledStarAppearsAfterItsDelayAndAnEmptyOneAtOnce) {
    Platform::GameObject& object = MakeElement("Star", *canvas);
    auto* back = MakeElement("Back", object).AddComponent<Platform::SkeletonAnimation>();
    auto* figure = MakeElement("Figure", object).AddComponent<Platform::SkeletonAnimation>();
    for (auto* animation : {back, figure}) {
        // Both skeletons know all three names, so the checks below can tell by name which one was
        // really played on each.
        animation->SetAnimations({{"Appear", 0.5f}, {"Empty", 0.5f}, {"Glow", 0.5f}});
    }
    auto* star = object.AddComponent<::UI::StarController>();
    star->BackAnimator = Platform::Ref<Platform::SkeletonAnimation>(back);
    star->StarAnimation = Platform::Ref<Platform::SkeletonAnimation>(figure);
    star->BackAppear = "Glow";
    star->StarAppear = "Appear";
    star->StarEmpty = "Empty";
    engine->RunFrames(1);
    EXPECT_EQ(figure->CurrentAnimation(0), "Empty");

    star->SetStarActive(true, 0.5f);
    EXPECT_FALSE(back->Enabled()) << "empty until the delay is over";
    EXPECT_EQ(figure->CurrentAnimation(0), "Empty");
    // The delay takes 30 frames; three more leave room for rounding.
    engine->RunFrames(33);
    EXPECT_TRUE(back->Enabled());
    EXPECT_EQ(back->CurrentAnimation(0), "Glow");
    EXPECT_EQ(figure->CurrentAnimation(0), "Appear");

    star->SetStarActive(true, 0.5f);
    star->SetStarActive(false, 0.5f); // the pending fill is dropped
    // Longer than the delay of the dropped fill, which would have shown by now.
    engine->RunFrames(33);
    EXPECT_FALSE(back->Enabled());
    EXPECT_EQ(figure->CurrentAnimation(0), "Empty");
}

} // namespace
