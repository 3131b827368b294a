// Draws a sample screen (background, title, button, clipped scroll list) with the GL pass in a
// hidden window and checks regions of the picture. ctest runs it under a virtual X server.
#include "UIFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/GlUIRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

using namespace Platform;
using namespace Platform::UI;

namespace {

// Half the 1080×1920 canvas reference on both axes, so one authored unit covers half a pixel.
// WIDTH is also the row length that Picture uses to find a pixel, so the picture read back must
// have exactly this size.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
const glm::vec4 BACKGROUND{0.10f, 0.15f, 0.35f, 1.0f};
const glm::vec4 BUTTON{0.95f, 0.55f, 0.10f, 1.0f};
const glm::vec4 ITEM_A{0.20f, 0.75f, 0.30f, 1.0f};
const glm::vec4 ITEM_B{0.85f, 0.20f, 0.25f, 1.0f};

/// A hidden window with a GL 3.3 core context, current while it lives.
class GlWindow {
public:
    GlWindow() {
        // On failure both pointers stay null, so Ok() is false and the test stops with SDL's error
        // text.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            return;
        }
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both calls below.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        _window = SDL_CreateWindow("ui", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        _context = _window != nullptr ? SDL_GL_CreateContext(_window) : nullptr;
        // A context that cannot be made current is dropped here, so Ok() stands for "created and
        // current", not just "created".
        if (_context != nullptr && SDL_GL_MakeCurrent(_window, _context) != 0) {
            SDL_GL_DeleteContext(_context);
            _context = nullptr;
        }
    }
    ~GlWindow() {
        // The context goes before the window it was created for, the reverse of the construction
        // order.
        if (_context != nullptr) {
            SDL_GL_DeleteContext(_context);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A copy would hold the same handles and destroy them a second time.
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    [[nodiscard]] bool Ok() const { return _context != nullptr; }

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

struct Picture {
    // Tightly packed RGBA bytes, WIDTH * 4 per row. Pixel (5, 300) starts at byte (300 * 540 + 5)
    // * 4 = 648020.
    std::vector<std::uint8_t> Pixels; // row 0 at the bottom
    // Mean of each channel over the rectangle, scaled from 0..255 to 0..1. The rectangle must lie
    // inside the picture, as indices are not checked, and must not be empty, since the sum is
    // divided by w * h.
    [[nodiscard]] glm::vec4 Average(int x, int y, int w, int h) const {
        glm::vec4 sum(0.0f);
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) {
                for (int c = 0; c < 4; ++c) {
                    sum[c] +=
                        static_cast<float>(Pixels[(static_cast<size_t>(row) * WIDTH + col) * 4 + c]) / 255.0f;
                }
            }
        }
        return sum / static_cast<float>(w * h);
    }
    // Counts pixels whose red, green and blue are all above 200, which only near-white passes.
    // Gold (#FFD700) fails on its zero blue and the button's orange on green, about 140, so the
    // count measures white text alone.
    [[nodiscard]] int CountBright(int x, int y, int w, int h) const {
        int count = 0;
        for (int row = y; row < y + h; ++row) {
            for (int col = x; col < x + w; ++col) {
                const std::uint8_t* p = &Pixels[(static_cast<size_t>(row) * WIDTH + col) * 4];
                count += (p[0] > 200 && p[1] > 200 && p[2] > 200) ? 1 : 0;
            }
        }
        return count;
    }
};

// Compares red, green and blue but not alpha. The tolerance of 0.03 is between 7 and 8 steps of
// 255, enough to absorb 8-bit rounding.
void ExpectColour(glm::vec4 actual, glm::vec4 expected, const char* where) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 0.03f) << where << " channel " << c;
    }
}

} // namespace

class Screenshot : public Testing::UITest {};

TEST_F(Screenshot, SampleScreenDrawsImageTextButtonAndClippedList) {
    GlWindow window;
    ASSERT_TRUE(window.Ok()) << SDL_GetError();
    // Built after the window because it needs a current context. Ok() and Error() are read before
    // the move below hands ownership to the UI system.
    auto renderer = std::make_unique<GlUIRenderer>();
    ASSERT_TRUE(renderer->Ok()) << renderer->Error();
    ui->SetRenderer(std::move(renderer));
    // Replaces the 1080×1920 screen set by the fixture. Against the canvas reference this gives
    // 540 / 1080 = 960 / 1920 = 0.5.
    ui->SetScreenSize({WIDTH, HEIGHT});

    // Authored for 1080×1920: everything below is in those units and drawn at half size.
    GameObject& canvas = MakeCanvas({1080, 1920});
    MakeFull("Background", canvas).AddComponent<Image>()->Color = BACKGROUND;
    GameObject& title = MakeElement("Title", canvas,
                                    {.AnchorMin = {0.5f, 1},
                                     .AnchorMax = {0.5f, 1},
                                     .Pivot = {0.5f, 1},
                                     .Position = {0, -80},
                                     .Size = {800, 160}});
    auto* titleText = title.AddComponent<Text>();
    titleText->Value = "SHOP <color=#FFD700FF>商店</color>";
    titleText->FontSize = 110;
    titleText->Alignment = TextAnchor::MiddleCenter;

    // Anchored to the bottom centre with the default middle pivot, so its centre is at (540, 200)
    // units, or (270, 100) in pixels. It covers x 120..420 and y 50..150.
    GameObject& buttonObject = MakeElement(
        "Buy", canvas,
        {.AnchorMin = {0.5f, 0}, .AnchorMax = {0.5f, 0}, .Position = {0, 200}, .Size = {600, 200}});
    buttonObject.AddComponent<Image>()->Color = BUTTON;
    buttonObject.AddComponent<Button>();
    GameObject& label = MakeFull("Label", buttonObject);
    auto* labelText = label.AddComponent<Text>();
    labelText->Value = "BUY";
    labelText->FontSize = 90;
    labelText->Alignment = TextAnchor::MiddleCenter;

    // A list viewport 800×800 at the centre; seven 200-unit rows, so the last ones are clipped away.
    GameObject& view = MakeElement("List", canvas, {.Position = {0, 100}, .Size = {800, 800}});
    view.AddComponent<Image>()->Color = {0, 0, 0, 0.25f};
    // Row 3 starts 660 units below the list's top and is 200 high, which is 400..300 in pixels.
    // Without the mask it would paint red over the band at y 300..320 that is checked below the
    // view's bottom edge.
    view.AddComponent<RectMask2D>();
    // Anchored along the view's top edge with a top pivot, so it takes the view's width and grows
    // downwards. The zero height is a start value for the ContentSizeFitter; seven rows and six
    // gaps need 7 * 200 + 6 * 20 = 1520 units against the view's 800.
    GameObject& content = MakeElement(
        "Content", view, {.AnchorMin = {0, 1}, .AnchorMax = {1, 1}, .Pivot = {0.5f, 1}, .Size = {0, 0}});
    auto* column = content.AddComponent<VerticalLayoutGroup>();
    column->Spacing = 20;
    // The rows are created with width 0, so the layout group has to give them the column's width
    // or they would have no area.
    column->ChildControlWidth = column->ChildForceExpandWidth = true;
    content.AddComponent<ContentSizeFitter>()->FitVertical = true;
    view.AddComponent<ScrollRect>()->Content = &RectOf(content);
    for (int i = 0; i < 7; ++i) {
        GameObject& row = MakeElement("Row", content, {.Size = {0, 200}});
        row.AddComponent<Image>()->Color = i % 2 == 0 ? ITEM_A : ITEM_B;
    }

    // Magenta is used by no element, so a checked region that the UI pass leaves unpainted fails
    // its colour check.
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine->RunFrames(1);
    Picture picture;
    picture.Pixels.resize(static_cast<size_t>(WIDTH) * HEIGHT * 4);
    // Rows are read without padding, as Picture's indexing expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels.data());
    // GL returns the bottom row first while a PNG starts at the top. The flag is global in stb and
    // stays set for later writes in this process.
    stbi_flip_vertically_on_write(1);
    // Written before the checks, so the picture is on disk even when one of them fails.
    stbi_write_png("ui_screenshot.png", WIDTH, HEIGHT, 4, picture.Pixels.data(), WIDTH * 4);

    // Pixels: scale 0.5. Background corner; button 300×100 centred at (270, 100).
    ExpectColour(picture.Average(5, 300, 20, 20), BACKGROUND, "background");
    // The sample covers x 140..170, left of the label area that is counted next, so the text does
    // not shift the average.
    ExpectColour(picture.Average(140, 60, 30, 20), BUTTON, "button");
    EXPECT_GT(picture.CountBright(220, 70, 100, 60), 100) << "the button's label is drawn in white";
    // Title band 400×80 from y 880 down; the Latin half is white, the Chinese half gold.
    EXPECT_GT(picture.CountBright(70, 800, 200, 80), 150) << "title text";
    EXPECT_LT(picture.CountBright(5, 800, 40, 80), 5) << "nothing white beside the title";
    // List: view 400×400 centred at (270, 530), top at 730. Row 0 spans 730..630, row 1 620..520.
    ExpectColour(picture.Average(150, 660, 240, 40), ITEM_A, "first row");
    ExpectColour(picture.Average(150, 550, 240, 40), ITEM_B, "second row");
    // Rows 4..6 would reach below the view's bottom (330): clipped, background shows.
    ExpectColour(picture.Average(150, 300, 240, 20), BACKGROUND, "below the list");
    // There are ten images (background, button, list backdrop, seven rows) and two texts. Even
    // without the fully clipped rows 4..6 that leaves nine elements, so the limit of 8 holds only
    // if some share a command.
    EXPECT_LE(ui->LastDrawList().Commands.size(), 8u) << "batched: few draw calls";
    // The window is a local and is destroyed at the end of this body, while the UI system lives on
    // in the fixture.
    ui->SetRenderer(nullptr); // its GL objects go while the context is still there
}
