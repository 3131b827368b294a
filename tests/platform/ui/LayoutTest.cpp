/*
 * Works out by hand where elements should land on screen and compares that with the layout.
 * Positions are in pixels with y growing upwards, so a point measured from the top is the screen
 * height minus its distance. The tests go from anchors and canvas scaling through stacks and grids
 * to scrolling. They change settings first and then refresh, or run frames for motion over time,
 * because rectangles are read as the last pass left them.
 */
#include "UIFixture.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"

using namespace Platform;
using namespace Platform::UI;
using Testing::ElementDef;

namespace {

// The four numbers are compared one by one, so a failure shows which edge or side is off.
void ExpectRect(const UI::Rect& actual, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(actual.Min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(actual.Min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(actual.Size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(actual.Size.y, size.y, 0.01f) << what;
}

} // namespace

class Layout : public Testing::UITest {};

TEST_F(Layout, AnchorsAndPivotsFollowTheScreenAndTheScaleFactor) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        ElementDef def;
        glm::vec2 min; // expected screen rectangle, pixels
        glm::vec2 size;
    };
    // The canvas is authored for 1080×1920 and follows the width: a 540 px wide screen halves everything.
    const Case cases[] = {
        {"centred", {1080, 1920}, {.Size = {200, 100}}, {440, 910}, {200, 100}},
        {"centred, half-size screen", {540, 960}, {.Size = {200, 100}}, {220, 455}, {100, 50}},
        {"top-right corner with pivot",
         {1080, 1920},
         {.AnchorMin = {1, 1},
          .AnchorMax = {1, 1},
          .Pivot = {1, 1},
          .Position = {-10, -20},
          .Size = {100, 50}},
         {970, 1850},
         {100, 50}},
        {"top-right corner, wide screen",
         {2160, 1920},
         {.AnchorMin = {1, 1},
          .AnchorMax = {1, 1},
          .Pivot = {1, 1},
          .Position = {-10, -20},
          .Size = {100, 50}},
         {1940, 1780},
         {200, 100}},
        {"stretched bar with insets",
         {1080, 1920},
         {.AnchorMin = {0, 0},
          .AnchorMax = {1, 0},
          .Pivot = {0.5f, 0},
          .Position = {0, 30},
          .Size = {-40, 120}},
         {20, 30},
         {1040, 120}},
        {"stretched bar, taller screen",
         {1080, 2400},
         {.AnchorMin = {0, 0},
          .AnchorMax = {1, 0},
          .Pivot = {0.5f, 0},
          .Position = {0, 30},
          .Size = {-40, 120}},
         {20, 30},
         {1040, 120}},
    };
    GameObject& canvas = MakeCanvas({1080, 1920}, 0.0f);
    for (const Case& c : cases) {
        GameObject& element = MakeElement(c.name, canvas, c.def);
        // The canvas is shared by the cases, so the screen size is set for each one before its
        // layout is refreshed.
        ui->SetScreenSize(c.screen);
        ui->Refresh();
        ExpectRect(RectOf(element).ScreenRect(), c.min, c.size, c.name);
        // Removed at once, so that the next case starts on an empty canvas.
        DestroyImmediate(&element);
    }
}

TEST_F(Layout, ScalerBlendsWidthAndHeightMatches) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // A match of 0 takes the width ratio and 1 the height ratio. In between the blend is
    // geometric: 540 × 3840 has ratios 0.5 and 2, and halfway gives 1, where a plain average would
    // give 1.25.
    for (auto [screen, match, scale] : {Case{{540, 1920}, 0.0f, 0.5f},
                                        {{540, 1920}, 1.0f, 1.0f},
                                        {{540, 3840}, 0.5f, 1.0f},
                                        {{2160, 3840}, 0.5f, 2.0f}}) {
        CanvasScaler scaler;
        scaler.ReferenceResolution = {1080, 1920};
        scaler.MatchWidthOrHeight = match;
        EXPECT_NEAR(scaler.ScaleFactorFor(screen), scale, 1e-4f)
            << screen.x << "x" << screen.y << " match " << match;
    }
}

TEST(CanvasScaler, FittingTheReferenceKeepsItWholeOnScreenInEitherOrientation) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // The smaller of the two ratios wins. The tablet has 1536 / 1080 = 1.42 and 2048 / 1920 =
    // 1.07, so the height decides. On a landscape screen the reference is turned to 1920×1080
    // first: 2520 / 1920 = 1.31 against 1080 / 1080 = 1.
    for (auto [screen, scale] : {Case{{1080, 1920}, 1.0f},          // the reference itself
                                 {{1080, 2400}, 1.0f},              // a tall phone: spare height
                                 {{1536, 2048}, 2048.0f / 1920.0f}, // a tablet: spare width
                                 {{1280, 720}, 720.0f / 1080.0f},   // landscape: the reference turned
                                 {{2520, 1080}, 1.0f}}) {           // 21:9 landscape
        CanvasScaler scaler;
        scaler.ReferenceResolution = {1080, 1920};
        // This blend would give about 1.12 for the tall phone, so the expected 1 shows that
        // FitReference takes precedence.
        scaler.MatchWidthOrHeight = 0.5f;
        scaler.FitReference = true;
        EXPECT_NEAR(scaler.ScaleFactorFor(screen), scale, 1e-4f) << screen.x << "x" << screen.y;
    }
}

TEST_F(Layout, AReferenceFrameShrinksAPortraitColumnOntoALandscapeScreenAndStillCoversIt) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeFull("Panel", canvas);
    // The frame scales what is inside the panel, while the panel itself goes on filling the
    // screen.
    panel.AddComponent<ReferenceFrame>()->Reference = {1080, 1920};
    GameObject& caption = MakeElement("Caption", panel,
                                      {.AnchorMin = {0.5f, 1},
                                       .AnchorMax = {0.5f, 1},
                                       .Pivot = {0.5f, 1},
                                       .Position = {0, -200},
                                       .Size = {800, 100}});
    GameObject& bottom =
        MakeElement("Bottom", panel,
                    {.AnchorMin = {0.5f, 0}, .AnchorMax = {0.5f, 0}, .Pivot = {0.5f, 0}, .Size = {700, 200}});

    ui->SetScreenSize({1920, 1080});
    ui->Refresh();
    // The reference is 1920 high and the screen 1080, so height is the tight side and the scale is
    // 0.5625.
    const float scale = 1080.0f / 1920.0f;
    ExpectRect(RectOf(panel).ScreenRect(), {0, 0}, {1920, 1080}, "the panel still covers the screen");
    // The caption's top is 200 below the panel's top and its height is 100, so its lower edge is
    // 300 × 0.5625 = 168.75 below the screen's top, at 911.25. Its left edge is 960 - 225 = 735.
    ExpectRect(RectOf(caption).ScreenRect(), {960 - 400 * scale, 1080 - 300 * scale},
               glm::vec2(800, 100) * scale, "caption");
    ExpectRect(RectOf(bottom).ScreenRect(), {960 - 350 * scale, 0}, glm::vec2(700, 200) * scale, "bottom");

    // Back on a screen with room for the reference, nothing is shrunk.
    ui->SetScreenSize({1080, 2400});
    ui->Refresh();
    ExpectRect(RectOf(panel).ScreenRect(), {0, 0}, {1080, 2400}, "panel");
    // Both sides have room for the reference, so the scale returns to 1: 540 - 400 = 140 and 2400
    // - 300 = 2100.
    ExpectRect(RectOf(caption).ScreenRect(), {140, 2100}, {800, 100}, "caption at full size");
}

TEST_F(Layout, ScreenPointsMapIntoRotatedAndScaledElements) {
    GameObject& canvas = MakeCanvas();
    GameObject& element = MakeElement("Turned", canvas, {.Position = {100, 0}, .Size = {200, 100}});
    element.GetTransform().SetLocalEulerAngles({0, 0, 90});
    element.GetTransform().SetLocalScale({2, 2, 1});
    ui->Refresh();
    // Pivot at screen (640, 960); local +x points up the screen and is stretched twice.
    glm::vec2 local;
    // The point is 200 above the pivot. Undoing the quarter turn makes that 200 along local x, and
    // undoing the scale makes it 100.
    ASSERT_TRUE(RectOf(element).ScreenPointToLocalPoint({640, 1160}, local));
    EXPECT_NEAR(local.x, 100.0f, 0.01f);
    EXPECT_NEAR(local.y, 0.0f, 0.01f);
    // On screen the turned element reaches 100 to each side and 200 up and down. The offset (-90,
    // 190) is inside; 150 to the right is outside, though it would be inside without the turn.
    EXPECT_TRUE(RectOf(element).ContainsScreenPoint({640 - 90, 960 + 190}));
    EXPECT_FALSE(RectOf(element).ContainsScreenPoint({640 + 150, 960}));
}

TEST_F(Layout, VerticalGroupStacksPreferredHeightsWithPaddingAndSpacing) {
    GameObject& canvas = MakeCanvas();
    GameObject& column = MakeElement("Column", canvas, {.Pivot = {0, 1}, .Size = {400, 600}});
    auto* group = column.AddComponent<VerticalLayoutGroup>();
    group->Padding = {10, 20, 30, 40}; // left, right, top, bottom
    group->Spacing = 5;
    // The group sets the heights from the preferred ones. The rows state no preferred width, so
    // the forced expansion is what stretches them to 400 - 10 - 20 = 370.
    group->ChildControlHeight = true;
    group->ChildControlWidth = true;
    group->ChildForceExpandWidth = true;
    std::vector<GameObject*> rows;
    for (float height : {50.0f, 80.0f, 20.0f}) {
        GameObject& row = MakeElement("Row", column);
        row.AddComponent<LayoutElement>()->PreferredHeight = height;
        rows.push_back(&row);
    }
    // Left out of the stack, the badge keeps its own anchors at the middle of the column: 540 +
    // 200 = 740 and 960 - 300 = 660.
    GameObject& ignored = MakeElement("Badge", column, {.Size = {10, 10}});
    ignored.AddComponent<LayoutElement>()->IgnoreLayout = true;
    ui->Refresh();

    // Column's top-left corner is at the screen centre (540, 960).
    ExpectRect(RectOf(*rows[0]).ScreenRect(), {550, 960 - 30 - 50}, {370, 50}, "row 0");
    // Rows are stacked downwards and a rectangle is given by its lower edge, so each row subtracts
    // its own height as well: 960 - 30 - 50 - 5 - 80 = 795.
    ExpectRect(RectOf(*rows[1]).ScreenRect(), {550, 960 - 30 - 50 - 5 - 80}, {370, 80}, "row 1");
    ExpectRect(RectOf(*rows[2]).ScreenRect(), {550, 960 - 30 - 50 - 5 - 80 - 5 - 20}, {370, 20}, "row 2");
    ExpectRect(RectOf(ignored).ScreenRect(), {740 - 5, 660 - 5}, {10, 10}, "ignored child keeps its place");
    // Padding, rows and two gaps add up to 230. The ignored badge adds nothing, and the column's
    // own height of 600 plays no part.
    EXPECT_NEAR(group->PreferredSize().y, 30 + 50 + 5 + 80 + 5 + 20 + 40, 0.01f);
}

TEST_F(Layout, HorizontalGroupSharesSpareWidthAndAlignsCrossAxis) {
    GameObject& canvas = MakeCanvas();
    GameObject& bar = MakeElement("Bar", canvas, {.Pivot = {0, 0}, .Size = {330, 100}});
    auto* group = bar.AddComponent<HorizontalLayoutGroup>();
    group->Padding = {10, 10, 0, 0};
    group->Spacing = 10;
    group->ChildControlWidth = true;
    group->ChildForceExpandWidth = true;
    // Heights are not controlled here, so the children keep theirs and are centred: (100 - 40) / 2
    // = 30 for A and (100 - 60) / 2 = 20 for B.
    group->ChildAlignment = TextAnchor::MiddleCenter;
    // Without a LayoutElement, A's own width of 40 serves as its preferred width.
    GameObject& a = MakeElement("A", bar, {.Size = {40, 40}});
    GameObject& b = MakeElement("B", bar, {.Size = {40, 60}});
    b.AddComponent<LayoutElement>()->PreferredWidth = 100;
    ui->Refresh();
    // Inner width 310 - spacing 10 = 300; preferred 40 + 100 leaves 160, split evenly.
    ExpectRect(RectOf(a).ScreenRect(), {540 + 10, 960 + 30}, {120, 40}, "A");
    // B starts after the padding, A and the gap: 10 + 120 + 10 = 140. It ends at 320, which leaves
    // the right padding of 10.
    ExpectRect(RectOf(b).ScreenRect(), {540 + 140, 960 + 20}, {180, 60}, "B");
}

TEST_F(Layout, GridWithFittedHeightGrowsRowByRow) {
    GameObject& canvas = MakeCanvas();
    GameObject& grid = MakeElement(
        "Grid", canvas, {.AnchorMin = {0, 1}, .AnchorMax = {0, 1}, .Pivot = {0, 1}, .Size = {400, 10}});
    auto* layout = grid.AddComponent<GridLayoutGroup>();
    layout->CellSize = {100, 50};
    layout->Spacing = {10, 20};
    layout->Padding = {5, 5, 8, 8};
    layout->Constraint = GridConstraint::FixedColumnCount;
    layout->ConstraintCount = 3;
    // The grid starts only 10 high. The fitter replaces that with the height the rows need, and
    // the pivot at the top makes it grow downwards.
    grid.AddComponent<ContentSizeFitter>()->FitVertical = true;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(&MakeElement("Cell", grid));
    }
    ui->Refresh();
    // Seven cells in three columns need three rows: 8 + 150 + 40 + 8 = 206.
    EXPECT_NEAR(RectOf(grid).Size().y, 8 + 3 * 50 + 2 * 20 + 8, 0.01f);
    ExpectRect(RectOf(*cells[0]).ScreenRect(), {5, 1920 - 8 - 50}, {100, 50}, "first cell");
    // Index 5 is column 2 of row 1. A column step is 100 + 10 = 110 and a row step 50 + 20 = 70.
    ExpectRect(RectOf(*cells[5]).ScreenRect(), {5 + 2 * 110, 1920 - 8 - 70 - 50}, {100, 50}, "sixth cell");
    ExpectRect(RectOf(*cells[6]).ScreenRect(), {5, 1920 - 8 - 140 - 50}, {100, 50},
               "seventh cell starts row 3");

    cells[6]->SetActive(false);
    // Rebuilds at once, without a refresh. Six active cells fill two rows, so the height falls to
    // 8 + 100 + 20 + 8 = 136.
    LayoutUtility::ForceRebuild(RectOf(canvas));
    EXPECT_NEAR(RectOf(grid).Size().y, 8 + 2 * 50 + 20 + 8, 0.01f) << "inactive cells take no room";
}

class Scrolling : public Testing::UITest {
protected:
    // A 400×500 viewport at the screen centre over a 400×1500 column.
    void SetUp() override {
        UITest::SetUp();
        GameObject& canvas = MakeCanvas();
        GameObject& view = MakeElement("View", canvas, {.Size = {400, 500}});
        // The content has no graphic of its own, so this one gives the swipes something to hit.
        view.AddComponent<Graphic>();
        content =
            &MakeElement("Content", view,
                         {.AnchorMin = {0, 1}, .AnchorMax = {1, 1}, .Pivot = {0.5f, 1}, .Size = {0, 1500}});
        scroll = view.AddComponent<ScrollRect>();
        scroll->Content = &RectOf(*content);
        // Clamped movement stops dead at the ends, so the tests can expect exact positions there.
        scroll->Movement = MovementType::Clamped;
        ui->Refresh();
    }
    // The content hangs from the viewport's top, so 0 shows its start and larger values move it
    // up. The end is reached at 1500 - 500 = 1000.
    float ContentY() { return RectOf(*content).AnchoredPosition.y; }

    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(Scrolling, DragMovesContentAndClampsAtBothEnds) {
    Swipe(0, {540, 900}, {540, 1100});
    EXPECT_NEAR(ContentY(), 200.0f, 0.01f);
    // The normalised position counts from the bottom, so the top is 1 and 200 of 1000 scrolled is
    // 0.8.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f - 200.0f / 1000.0f, 1e-4f);

    // From 200, a pull of 700 downwards would lead to -500 and is held at 0. The finger leaves the
    // viewport, whose lower edge is at 710, on the way.
    Swipe(0, {540, 1000}, {540, 300});
    EXPECT_NEAR(ContentY(), 0.0f, 0.01f) << "cannot pull the top below the viewport's top";
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f, 1e-4f);

    // Three swipes of 500 ask for 1500, more than the 1000 there is.
    Swipe(0, {540, 750}, {540, 1250});
    Swipe(0, {540, 750}, {540, 1250});
    Swipe(0, {540, 750}, {540, 1250});
    EXPECT_NEAR(ContentY(), 1000.0f, 0.01f) << "cannot push the bottom above the viewport's bottom";
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4f);
}

TEST_F(Scrolling, NormalisedPositionPlacesContent) {
    scroll->SetNormalizedPosition({0.0f, 0.25f});
    // A quarter from the bottom means three quarters scrolled: (1 - 0.25) × 1000 = 750.
    EXPECT_NEAR(ContentY(), 750.0f, 0.01f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.25f, 1e-4f);
}

TEST_F(Scrolling, InertiaDecaysAndStopsAtTheEdge) {
    scroll->SetVelocity({0.0f, 600.0f});
    engine->RunFrames(1, 1.0 / 60.0);
    const float afterOne = ContentY();
    // The speed decays before the step is taken: 600 × 0.967 / 60 is about 9.67. Moving first
    // would give 10, which is outside the tolerance.
    EXPECT_NEAR(afterOne, 600.0f * std::pow(0.135f, 1.0f / 60.0f) / 60.0f, 0.05f);
    engine->RunFrames(60, 1.0 / 60.0);
    EXPECT_GT(ContentY(), afterOne);
    // About 0.135 of the speed is left after a second, near 80, so the limit of 120 leaves some
    // room.
    EXPECT_LT(scroll->Velocity().y, 600.0f * 0.2f) << "most of the speed is gone after a second";

    // The first frame alone would move the content by about 800, enough with the distance already
    // covered to pass the end.
    scroll->SetVelocity({0.0f, 50000.0f});
    engine->RunFrames(30, 1.0 / 60.0);
    EXPECT_NEAR(ContentY(), 1000.0f, 0.01f);
    // Compared exactly, because the edge sets the speed to zero; decay alone would leave a
    // remainder.
    EXPECT_EQ(scroll->Velocity().y, 0.0f) << "the edge stops the content";
}
