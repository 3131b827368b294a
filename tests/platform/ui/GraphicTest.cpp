/*
 * Renders small canvases and inspects the draw list the UI leaves behind: how many commands there
 * are, which texture each uses, and where the vertices lie. Each test builds elements, runs a
 * frame so that layout and drawing happen, then reads the last list. The cases cover batching,
 * group alpha, partly filled images, masks and free meshes. A list describes the latest frame, so
 * a change to an element shows up after another frame has run.
 */
#include "UIFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/Text.h"

using namespace Platform;
using namespace Platform::UI;

class Drawing : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas();
    }
    /// Screen-space bounds of the vertices a command draws.
    UI::Rect Bounds(const DrawCommand& command) const {
        // Follows the index range and not the vertex list, so vertices of other commands do not
        // count. The bounds start inside out; a command without indices would return a size of
        // -2e9 on both axes.
        const DrawList& list = ui->LastDrawList();
        glm::vec2 lo(1e9f);
        glm::vec2 hi(-1e9f);
        for (std::uint32_t i = command.FirstIndex; i < command.FirstIndex + command.IndexCount; ++i) {
            lo = glm::min(lo, list.Vertices[list.Indices[i]].Position);
            hi = glm::max(hi, list.Vertices[list.Indices[i]].Position);
        }
        return {lo, hi - lo};
    }
    GameObject* canvas = nullptr;
};

TEST_F(Drawing, PlainColourAndTextShareOneCommandUntilASpriteBreaksIt) {
    for (int i = 0; i < 5; ++i) {
        MakeElement("Plain", *canvas, {.Position = {0, i * 120.0f}}).AddComponent<Image>();
    }
    GameObject& label = MakeElement("Label", *canvas, {.Size = {400, 100}});
    label.AddComponent<Text>()->Value = "Shop";
    auto* icon = MakeElement("Icon", *canvas).AddComponent<Image>();
    // A 2×2 sprite with four bytes a pixel takes 16 bytes. Its own texture is what forces a new
    // command.
    icon->SourceImage = std::make_shared<Sprite>("coin", 2, 2, std::vector<std::uint8_t>(16, 255));
    // This image could share the first command's texture, but it is drawn after the icon, so it
    // needs a third command to keep the order.
    MakeElement("After", *canvas).AddComponent<Image>();
    engine->RunFrames(1);

    const DrawList& list = ui->LastDrawList();
    ASSERT_EQ(list.Commands.size(), 3u);
    EXPECT_EQ(list.Commands[0].Texture.Type, TextureHandle::Kind::GlyphPage);
    // Each image and each letter is a quad of two triangles, six indices: (5 + 4) × 6 = 54.
    EXPECT_EQ(list.Commands[0].IndexCount, (5u + 4u) * 6u)
        << "five plain images and four letters, one command";
    EXPECT_EQ(list.Commands[1].Texture,
              (TextureHandle{TextureHandle::Kind::Sprite, icon->SourceImage.get()}));
    EXPECT_EQ(list.Commands[2].Texture, list.Commands[0].Texture);
    // Plain colour samples an opaque white texel of the page.
    const auto* page = static_cast<const GlyphPage*>(list.Commands[0].Texture.Source);
    // The first index belongs to the first plain image. Its texture coordinate is a fraction of
    // the page, so multiplying by the page size gives the texel, as the casts cut off the rest.
    const glm::vec2 uv = list.Vertices[list.Indices[0]].Uv;
    const auto x = static_cast<int>(uv.x * static_cast<float>(page->Width));
    const auto y = static_cast<int>(uv.y * static_cast<float>(page->Height));
    EXPECT_EQ(page->CoverageAt(x, y), 255);
}

TEST_F(Drawing, GroupAlphaMultipliesAndInvisibleBranchesAreSkipped) {
    GameObject& panel = MakeElement("Panel", *canvas);
    // Nested groups multiply: 0.5 × 0.5 = 0.25, and the image's own 0.8 brings the vertex alpha to
    // 0.2.
    panel.AddComponent<CanvasGroup>()->Alpha = 0.5f;
    GameObject& inner = MakeElement("Inner", panel);
    inner.AddComponent<CanvasGroup>()->Alpha = 0.5f;
    auto* image = inner.AddComponent<Image>();
    image->Color = {1, 0, 0, 0.8f};
    GameObject& hidden = MakeElement("Hidden", *canvas);
    hidden.AddComponent<CanvasGroup>()->Alpha = 0.0f;
    hidden.AddComponent<Image>();
    engine->RunFrames(1);

    const DrawList& list = ui->LastDrawList();
    // Four vertices are one quad, so the image under the zero-alpha group has added none at all.
    ASSERT_EQ(list.Vertices.size(), 4u);
    EXPECT_NEAR(list.Vertices[0].Color.a, 0.8f * 0.25f, 1e-5f);
    // The effective alpha includes the object's own group but not the colour of its image.
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(inner), 0.25f, 1e-6f);
}

TEST_F(Drawing, FilledImagesShowTheirFraction) {
    // The expected rectangle follows from the full one, x 440 to 640 and y 910 to 1010. A
    // horizontal quarter is 50 wide, starting at 440 for origin 0 and at 640 - 50 = 590 for origin
    // 1. The vertical quarter is 25 high from the bottom, and the radial one is the upper right
    // quadrant.
    struct Case {
        FillMethod method;
        int origin;
        glm::vec2 min;
        glm::vec2 size;
    };
    // A 200×100 image centred at (540, 960), filled to 25 %.
    for (auto [method, origin, min, size] : {Case{FillMethod::Horizontal, 0, {440, 910}, {50, 100}},
                                             Case{FillMethod::Horizontal, 1, {590, 910}, {50, 100}},
                                             Case{FillMethod::Vertical, 0, {440, 910}, {200, 25}},
                                             Case{FillMethod::Radial360, 0, {540, 960}, {100, 50}}}) {
        GameObject& bar = MakeElement("Bar", *canvas, {.Size = {200, 100}});
        auto* image = bar.AddComponent<Image>();
        image->Type = ImageType::Filled;
        image->Method = method;
        image->FillOrigin = origin;
        image->FillAmount = 0.25f;
        engine->RunFrames(1);
        ASSERT_EQ(ui->LastDrawList().Commands.size(), 1u);
        const UI::Rect drawn = Bounds(ui->LastDrawList().Commands[0]);
        EXPECT_NEAR(drawn.Min.x, min.x, 0.01f) << static_cast<int>(method) << " " << origin;
        EXPECT_NEAR(drawn.Min.y, min.y, 0.01f) << static_cast<int>(method) << " " << origin;
        EXPECT_NEAR(drawn.Size.x, size.x, 0.01f) << static_cast<int>(method) << " " << origin;
        EXPECT_NEAR(drawn.Size.y, size.y, 0.01f) << static_cast<int>(method) << " " << origin;
        // The bar must be gone before the next round, which expects a single command in the list.
        DestroyImmediate(&bar);
    }
}

TEST_F(Drawing, AGraphicWhollyOutsideItsMaskIsLeftOutAndOneAcrossItsEdgeIsDrawn) {
    GameObject& view = MakeElement("View", *canvas, {.Size = {300, 300}});
    view.AddComponent<RectMask2D>();
    // The mask covers x 390 to 690 and y 810 to 1110. A card at offset 180 spans x 670 to 770 and
    // overlaps it by 20; offset 400 starts at x 890, and offset -400 ends at y 610.
    struct Case {
        const char* what;
        glm::vec2 position;
        size_t commands;
    };
    for (const Case& c :
         {Case{"inside", {0, 0}, 1u}, Case{"across the edge", {180, 0}, 1u},
          Case{"below, out of view", {0, -400}, 0u}, Case{"beside, out of view", {400, 0}, 0u}}) {
        GameObject& card = MakeElement("Card", view, {.Position = c.position, .Size = {100, 100}});
        card.AddComponent<Image>();
        engine->RunFrames(1);
        EXPECT_EQ(ui->LastDrawList().Commands.size(), c.commands) << c.what;
        // The card across the edge still has all four corners: its quad is not cut, and the
        // trimming is left to the command's clip rectangle.
        EXPECT_EQ(ui->LastDrawList().Vertices.size(), c.commands * 4) << c.what;
        // A frame is run after Destroy so that the card no longer counts when the next one is
        // drawn.
        Destroy(&card);
        engine->RunFrames(1);
    }
}

TEST_F(Drawing, MaskClipsCommandsAndMeshGraphicRedrawsWhenMarked) {
    GameObject& view = MakeElement("View", *canvas, {.Size = {300, 300}});
    view.AddComponent<RectMask2D>();
    GameObject& line = MakeElement("Line", view);
    auto* mesh = line.AddComponent<MeshGraphic>();
    mesh->SetPolyline({{0, 0}, {100, 0}, {100, 100}}, 10.0f);
    engine->RunFrames(1);
    ASSERT_EQ(ui->LastDrawList().Commands.size(), 1u);
    // This reference points into the current list, so it is read before the next frame; the later
    // checks fetch the list again.
    const DrawCommand& command = ui->LastDrawList().Commands[0];
    EXPECT_TRUE(command.Clipped);
    // The clip is the mask's screen rectangle: 540 - 150 = 390 and 960 - 150 = 810.
    EXPECT_EQ(command.Clip, (UI::Rect{{390, 810}, {300, 300}}));
    EXPECT_EQ(command.IndexCount, 12u) << "two segments, two triangles each";

    mesh->Vertices.push_back({0, 50});
    // With four corners for each of the two segments, vertices 0 to 7 are taken and index 8 is the
    // one just pushed. The triangle adds three indices, 12 + 3 = 15.
    mesh->Triangles.insert(mesh->Triangles.end(), {0, 1, 8});
    // The lists are changed directly, so the graphic has to be told that its vertices are out of
    // date.
    mesh->SetVerticesDirty();
    engine->RunFrames(1);
    EXPECT_EQ(ui->LastDrawList().Commands[0].IndexCount, 15u);
    // Index 99 has no vertex. The bad triangle is left out as a whole, and the good ones before it
    // are still drawn.
    mesh->Triangles.insert(mesh->Triangles.end(), {0, 1, 99});
    mesh->SetVerticesDirty();
    engine->RunFrames(1);
    EXPECT_EQ(ui->LastDrawList().Commands[0].IndexCount, 15u) << "a triangle past the vertex list is dropped";
}
