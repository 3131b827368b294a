/*
 * Checks that the UI toolkit installs a rasterizer which draws a world text into a texture with
 * its colour tags applied, and that an empty text gives no texture.
 */
#include "UIFixture.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/WorldTextRasterizer.h"

using namespace Platform;

TEST(WorldTextPicture, ToolkitRasterizesWorldTextsWithItsFonts) {
    ASSERT_TRUE(WorldText::Rasterizer) << "installed when the toolkit is loaded";
    WorldText text;
    text.Text = "x<color=#FF0000>250</color>";
    text.FontSize = 48;
    const std::shared_ptr<Texture> picture = WorldText::Rasterizer(text);
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->Width(), 48);
    EXPECT_GE(picture->Height(), 48);
    int red = 0;
    int white = 0;
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            const glm::vec4 p = picture->GetPixel(x, y);
            // Edge pixels at or below half alpha are left out. Pure red has no green, so the green
            // channel alone separates digits from white.
            if (p.a > 0.5f) {
                (p.g < 0.1f ? red : white) += 1;
            }
        }
    }
    EXPECT_GT(red, 3 * white) << "the tagged digits are red, the x white";
    EXPECT_GT(white, 10);
    text.Text.clear();
    EXPECT_EQ(UI::RasterizeWorldText(text), nullptr);
}
