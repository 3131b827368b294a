/*
 * Loads the splash scene from the build list and checks that the bar's fill follows the reported
 * progress, is capped at full, and is visible only while the splash objects are switched on.
 */
#include "ScreensFixture.h"

#include "frame/SplashUI.h"
#include "platform/ui/Image.h"
#include "ui/screens/SplashProgressBar.h"

using namespace Platform;
using Testing::ScreensTest;

TEST_F(ScreensTest, SplashBarFillFollowsTheProgressWhileShown) {
    ASSERT_TRUE(engine->Scenes().LoadBuildList("scenes/index.json"));
    auto splashScene = engine->Scenes().LoadScene(1);
    ASSERT_TRUE(splashScene) << splashScene.Error();
    ASSERT_NE(SplashUI::Instance, nullptr);
    // The argument is needed because the bar is still hidden here.
    auto* bar = engine->Scenes().FindObjectOfType<SplashProgressBar>(true);
    ASSERT_NE(bar, nullptr);
    UI::Image& fill = *bar->_fillImage;
    EXPECT_FALSE(fill.GetGameObject().ActiveInHierarchy()) << "hidden until the start-up shows it";

    SplashUI::Instance->SetProgress(0.0f);
    SplashUI::Instance->SetObjectsActive(true);
    EXPECT_TRUE(fill.GetGameObject().ActiveInHierarchy());
    // The last value goes past the end: 1.5 must give a fill of 1.0.
    for (float progress : {0.0f, 0.5f, 0.75f, 1.0f, 1.5f}) {
        SplashUI::Instance->SetProgress(progress);
        engine->RunFrames(1);
        EXPECT_FLOAT_EQ(fill.FillAmount, std::min(progress, 1.0f)) << progress;
    }
    SplashUI::Instance->SetObjectsActive(false);
    EXPECT_FALSE(fill.GetGameObject().ActiveInHierarchy());
}
