/*
 * Guards the shortcut that skips layout passes when nothing has changed. The fixture builds a
 * stacked column, a label fitted to its text and a corner element, then refreshes until passes are
 * skipped. Each test makes a change on that settled layout and refreshes once. The main one
 * compares the result with a forced full rebuild, so a change the shortcut overlooks shows up as a
 * stale rectangle.
 */
#include "UIFixture.h"

#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

#include <functional>

using namespace Platform;
using namespace Platform::UI;

namespace {

/// A column of three rows and a free label beside it, on a plain canvas.
class LayoutSkip : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas();
        column = &MakeElement("Column", *canvas, {.Pivot = {0, 1}, .Size = {400, 600}});
        group = column->AddComponent<VerticalLayoutGroup>();
        group->Spacing = 10;
        // Row heights come from their preferred heights, so a change to a LayoutElement moves the
        // rows. They start as 50 + 10 + 80 + 10 + 20 = 170 in all.
        group->ChildControlHeight = true;
        for (float height : {50.0f, 80.0f, 20.0f}) {
            GameObject& row = MakeElement("Row", *column);
            row.AddComponent<LayoutElement>()->PreferredHeight = height;
            rows.push_back(&row);
        }
        label = &MakeElement("Label", *canvas, {.Position = {300, 0}, .Size = {10, 60}});
        text = label->AddComponent<Text>();
        text->Value = "12";
        // With wrapping off, the fitter below makes the label as wide as its text, so a longer
        // text changes its rectangle.
        text->Wrap = false;
        auto* fitter = label->AddComponent<ContentSizeFitter>();
        fitter->FitHorizontal = true;
        // Anchored to the top-right corner, this element moves when the screen is resized.
        other =
            &MakeElement("Other", *canvas, {.AnchorMin = {1, 1}, .AnchorMax = {1, 1}, .Size = {300, 300}});
        Settle();
    }
    /// Refreshes until the layout has settled and passes are skipped.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            ui->Refresh();
        }
    }
    // The order is fixed because two snapshots are compared entry by entry. Elements added by a
    // test are not in the list; they show through the rows they push aside.
    std::vector<UI::Rect> ScreenRects() {
        std::vector<UI::Rect> rects;
        for (GameObject* object : {column, rows[0], rows[1], rows[2], label, other}) {
            rects.push_back(RectOf(*object).ScreenRect());
        }
        return rects;
    }

    GameObject* canvas = nullptr;
    GameObject* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<GameObject*> rows;
    GameObject* label = nullptr;
    Text* text = nullptr;
    GameObject* other = nullptr;
};

// Compares by index over the length of the first list, so the second must be at least as long. A
// difference of up to 0.01 on an axis still counts as equal.
bool SameRects(const std::vector<UI::Rect>& a, const std::vector<UI::Rect>& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (glm::any(glm::greaterThan(glm::abs(a[i].Min - b[i].Min), glm::vec2(0.01f))) ||
            glm::any(glm::greaterThan(glm::abs(a[i].Size - b[i].Size), glm::vec2(0.01f)))) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(LayoutSkip, ASettledLayoutIsNotRebuiltUntilSomethingChanges) {
    const auto passes = ui->Tree().LayoutPasses();
    ui->Refresh();
    ui->Refresh();
    EXPECT_EQ(ui->Tree().LayoutPasses(), passes) << "nothing changed: no pass";
    // A plain field is written without any call, so the change has to be found by the next refresh
    // itself.
    RectOf(*other).AnchoredPosition.x = -20;
    ui->Refresh();
    EXPECT_GT(ui->Tree().LayoutPasses(), passes);
}

TEST_F(LayoutSkip, EveryKindOfChangeIsLaidOutAsAFullPassWouldLayItOut) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // Guards against a case that proves nothing: most changes must move at least one of the
        // recorded rectangles.
        bool moves = true; ///< False: a fresh pass puts everything back where it was.
    };
    // The cases run in this order on one layout and build on each other: the hidden row is shown
    // again by the next case, and the row given to another parent is moved back.
    const Case cases[] = {
        {"a field written directly", [&] { RectOf(*other).AnchoredPosition.y = -50; }},
        {"a row's width", [&] { RectOf(*rows[1]).SizeDelta.x = 120; }},
        {"a transform moved by hand",
         [&] {
             // The layout owns the position, so a value set by hand is overwritten from the
             // anchors and the label ends where it started.
             label->GetTransform().SetLocalPosition({5, 5, 0});
         },
         false},
        {"a row hidden", [&] { rows[0]->SetActive(false); }},
        {"a row shown again", [&] { rows[0]->SetActive(true); }},
        {"a longer text in a fitted label", [&] { text->Value = "123456"; }},
        {"a preferred height", [&] { rows[2]->GetComponent<LayoutElement>()->PreferredHeight = 200; }},
        {"the group's spacing", [&] { group->Spacing = 40; }},
        {"the rows reordered", [&] { rows[2]->GetTransform().SetSiblingIndex(0); }},
        {"a row moved to another parent",
         [&] { rows[1]->GetTransform().SetParent(&other->GetTransform(), false); }},
        {"a row moved back", [&] { rows[1]->GetTransform().SetParent(&column->GetTransform(), false); }},
        {"a row left out of the layout",
         [&] { rows[0]->GetComponent<LayoutElement>()->IgnoreLayout = true; }},
        {"a fresh element on top of the column",
         [&] {
             GameObject& added = MakeElement("New", *column);
             added.AddComponent<LayoutElement>()->PreferredHeight = 70;
             // Placed first, the new row pushes the recorded rows down.
             added.GetTransform().SetAsFirstSibling();
         }},
        {"an element from outside the canvas moved in",
         [&] {
             GameObject* outside = GameObject::Create("Outside", scene);
             RectTransform::Require(*outside);
             outside->AddComponent<LayoutElement>()->PreferredHeight = 30;
             // The object is settled while still outside, so that its move into the column is the
             // change being tested and not its creation.
             Settle();
             outside->GetTransform().SetParent(&column->GetTransform(), false);
             outside->GetTransform().SetAsFirstSibling();
         }},
        {"the screen resized",
         [&] {
             ui->SetScreenSize({720, 1280});
         }},
    };
    for (const Case& c : cases) {
        const auto before = ScreenRects();
        c.change();
        ui->Refresh();
        // Taken before the forced rebuild, which would otherwise repair a stale rectangle and hide
        // it.
        const auto skipped = ScreenRects();
        LayoutUtility::ForceRebuild(RectOf(*canvas));
        EXPECT_TRUE(SameRects(skipped, ScreenRects())) << c.what << ": the layout kept a stale rectangle";
        // SameRects is true when nothing moved, so it has to be the opposite of moves.
        EXPECT_NE(SameRects(before, skipped), c.moves) << c.what << ": the case moves something";
        // The next change must meet a layout whose passes are being skipped again.
        Settle();
    }
}

TEST_F(LayoutSkip, AnInactiveChildDestroyedUnderASettledLayoutIsForgotten) {
    GameObject& hidden = MakeElement("Hidden", *other);
    hidden.SetActive(false);
    Settle();
    // The RectTransform alone is destroyed, while its object stays a child. A remembered list
    // would still hold a pointer to the destroyed component.
    DestroyImmediate(hidden.GetComponent<RectTransform>());
    ui->Refresh(); // must walk the children again, not the remembered list
    EXPECT_TRUE(RectOf(*other).KnownChildRects().empty());
}

TEST_F(LayoutSkip, AnElementMovedInFromOutsideTheCanvasIsLaidOut) {
    GameObject* outside = GameObject::Create("Outside", scene);
    RectTransform::Require(*outside); // centred, 100 × 100
    // Settling first means the refresh after the move cannot rely on a pass that was due anyway.
    Settle();
    outside->GetTransform().SetParent(&other->GetTransform(), false);
    ui->Refresh();
    const UI::Rect placed = RectOf(*outside).ScreenRect();
    // The element is centred in its parent, so once placed both centres coincide.
    EXPECT_NEAR(glm::distance(placed.Center(), RectOf(*other).ScreenRect().Center()), 0.0f, 0.01f);
    EXPECT_NEAR(placed.Size.x, 100.0f, 0.01f) << "laid out, not left at its unplaced size";
}
