// The gift screen of a real windowed launch, drawn with GL under a virtual X server: the won skin
// turns live in the middle of the screen. The picture is kept beside the test for a look.
#include "app/GameHost.h"
#include "app/LevelPlay.h"
#include "frame/IShopService.h"
#include "frame/Services.h"
#include "persistence/ContentDataCostType.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "rewards/GiftBoxService.h"
#include "support/TempFolder.h"
#include "ui/screens/GiftBoxUI.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

/// The mean colour of the preview's rectangle on screen.
glm::vec4 Preview(const Platform::Image& frame, const Platform::UI::RectTransform& area) {
    const Platform::UI::Rect rect = area.ScreenRect();
    return frame.Average(static_cast<int>(rect.Min.x), static_cast<int>(rect.Min.y),
                         static_cast<int>(rect.Size.x), static_cast<int>(rect.Size.y));
}

} // namespace

TEST(GiftScreen, TheWonSkinTurnsLiveOnTheGiftScreen) {
    Testing::TempFolder save;
    // A script, even an empty one, steps the window run frame by frame like a headless one.
    const auto script = save.Path() / "none.json";
    std::ofstream(script) << R"({ "events": [] })";
    Skewer::GameHost::ForgetPreviousRun();
    Skewer::LaunchOptions options;
    options.DataDir = save.Path();
    options.FlushSaves = false;
    options.Seed = 1;
    options.Level = 1;
    options.Script = script;
    {
        Skewer::GameHost host(options);
        ASSERT_TRUE(host.Boot().Ok());
        ASSERT_TRUE(host.Windowed());
        Skewer::LevelPlay play(host);
        ASSERT_TRUE(play.RunToLevelStart(60.0));

        std::string item;
        ASSERT_TRUE(Services::Shop()->GetLockedItem(ContentDataCostType::Сurrency, item));
        Norvo::Engine::GiftBoxService::Instance->ShowGiftBox(item, [] {});
        GiftBoxUI* screen = Norvo::Engine::GiftBoxService::Screen();
        ASSERT_NE(screen, nullptr);
        const auto& area =
            *screen->RenderBoxRawImage->GetGameObject().GetComponent<Platform::UI::RectTransform>();
        for (int frame = 0; frame < 150; ++frame) {
            play.Frame();
        }
        Platform::RenderSystem& renderer = host.Renderer();
        auto first = renderer.ReadPixels();
        ASSERT_TRUE(first.has_value());
        for (int frame = 0; frame < 40; ++frame) {
            play.Frame();
        }
        auto second = renderer.ReadPixels();
        ASSERT_TRUE(second.has_value());
        EXPECT_TRUE(first->WritePng(std::filesystem::path(SKEWER_SHOT_DIR) / "gift-screen-before.png").Ok());
        EXPECT_TRUE(renderer.Screenshot(std::filesystem::path(SKEWER_SHOT_DIR) / "gift-screen.png").Ok());

        const glm::vec4 before = Preview(*first, area);
        const glm::vec4 after = Preview(*second, area);
        EXPECT_LT(before.r + before.g + before.b, 2.7f) << "the staged prize, not a white square";
        EXPECT_GT(glm::length(glm::vec3(after - before)), 0.02f)
            << "the prize turns between the two frames: " << glm::length(glm::vec3(after - before));
    }
    Skewer::GameHost::ForgetPreviousRun();
}
