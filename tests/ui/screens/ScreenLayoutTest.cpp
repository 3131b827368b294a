/*
 * Measures the HUD, the title and the two end screens at seven screen shapes and checks that their
 * controls keep clear of the screen's edges and of each other. Each pass sets the screen size,
 * opens a screen with the coin counter over it and waits until it has appeared. The drawn UI tree
 * is then boiled down to a list of named pixel rectangles, on which the checks work. The list is a
 * snapshot, so it has to be taken again after anything changes on screen.
 */
#include "ScreensFixture.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/UITree.h"
#include "ui/coins/CoinsUI.h"
#include "ui/screens/EndScreenUI.h"
#include "ui/screens/GameUI.h"
#include "ui/screens/ScreenAppearAnimation.h"
#include "ui/screens/TitleUI.h"
#include "ui/screens/VictoryUI.h"

#include <functional>

using namespace Platform;
using Testing::ScreensTest;

namespace {

struct Aspect {
    const char* name;
    glm::vec2 screen;
};

// Phones and tablets both ways up, from 4:3 to 21:9.
const Aspect ASPECTS[] = {{"9:16", {1080, 1920}}, {"9:20", {1080, 2400}}, {"9:21", {1080, 2520}},
                          {"3:4", {1536, 2048}},  {"16:9", {1280, 720}},  {"4:3", {2048, 1536}},
                          {"21:9", {2520, 1080}}};

/// A control the player reads or presses: a visible graphic that is not a full-screen backdrop
/// and not drawn inside another control (a button's label).
struct Control {
    std::string name;
    UI::Rect rect;
};

// Compares sizes only, not positions, and forgives one pixel: on 1080x1920 a graphic of 1079x1919
// still counts as a backdrop.
bool Covers(const UI::Rect& rect, glm::vec2 screen) {
    return rect.Size.x >= screen.x - 1.0f && rect.Size.y >= screen.y - 1.0f;
}

// The shared area runs from the larger minimum to the smaller maximum, and a negative extent means
// a gap. More than half a pixel is needed on both axes, so controls that merely touch, or cross by
// 0.2 px through rounding, do not overlap.
bool Overlap(const UI::Rect& a, const UI::Rect& b) {
    const glm::vec2 lo = glm::max(a.Min, b.Min);
    const glm::vec2 hi = glm::min(a.Max(), b.Max());
    return hi.x - lo.x > 0.5f && hi.y - lo.y > 0.5f;
}

// Walks up to the root and joins the names with slashes, so a failure names the exact object; the
// counter is also found by the end of this path.
std::string PathOf(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent != nullptr ? PathOf(parent->GetGameObject()) + "/" + object.Name() : object.Name();
}

// Relies on the tree listing a parent's graphic before those of its children, since a graphic is
// only compared with the owners found so far.
std::vector<Control> Controls(const UI::UITree& tree, glm::vec2 screen) {
    std::vector<Control> controls;
    std::vector<const GameObject*> owners;
    for (const UI::UIElementEntry& entry : tree.Entries()) {
        const GameObject& object = entry.Target->GetGameObject();
        const UI::Rect rect = entry.Target->GetRectTransform().ScreenRect();
        // Skipped graphics do not become owners, so a button lying on a backdrop or on an
        // invisible parent still counts as a control of its own.
        if (entry.Alpha <= 0.0f || entry.Target->Color.a <= 0.0f || Covers(rect, screen)) {
            continue;
        }
        const bool inside = std::ranges::any_of(owners, [&](const GameObject* owner) {
            return object.GetTransform().IsChildOf(owner->GetTransform());
        });
        if (!inside) {
            owners.push_back(&object);
            controls.push_back({PathOf(object), rect});
        }
    }
    return controls;
}

/// Every control lies inside the screen by a safe margin (rounded corners, notches).
void ExpectInsideSafeMargins(const std::vector<Control>& controls, const Aspect& aspect) {
    // Two percent of the shorter side, the same in both orientations: 21.6 px for 1080x1920 and
    // for 1080x2400. The checks below allow half a pixel for rounding.
    const float margin = 0.02f * std::min(aspect.screen.x, aspect.screen.y);
    for (const Control& control : controls) {
        const UI::Rect& r = control.rect;
        EXPECT_TRUE(r.Min.x >= margin - 0.5f && r.Min.y >= margin - 0.5f &&
                    r.Max().x <= aspect.screen.x - margin + 0.5f &&
                    r.Max().y <= aspect.screen.y - margin + 0.5f)
            << aspect.name << ": " << control.name << " at (" << r.Min.x << ", " << r.Min.y << ") size ("
            << r.Size.x << ", " << r.Size.y << ") leaves the safe area";
    }
}

void ExpectApart(const Control& a, const Control& b, const Aspect& aspect) {
    EXPECT_FALSE(Overlap(a.rect, b.rect)) << aspect.name << ": " << a.name << " overlaps " << b.name;
}

void ExpectNoneOverlap(const std::vector<Control>& controls, const Aspect& aspect) {
    // Starting j after i compares each pair once and never a control with itself.
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            ExpectApart(controls[i], controls[j], aspect);
        }
    }
}

} // namespace

class ScreenLayout : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Set after the base setup, which resets the configs, and before the root is built.
        RemoteConfigData remote;
        remote.ShowShopButtonAfterLevel = 1; // the crowded HUD: the shop button shows too
        UseRemote(remote);
        LoadRoot();
    }

    /// A screen opened as the game init does, with the coin counter over it.
    template <typename T>
    T& OpenWithCounter(const Aspect& aspect) {
        // The size comes before the screen opens, so that the frame run on opening already lays it
        // out for this shape.
        ui->SetScreenSize(aspect.screen);
        T& screen = Open<T>();
        // Opening a screen hides all the others first, so the counter can only be switched on
        // afterwards.
        UIController::Instance->Get<CoinsUI>()->SetActive(true);
        engine->RunFrames(1);
        // A screen that appears after a beat is measured once it is drawn.
        if (const auto* appear = screen.template GetComponent<ScreenAppearAnimation>()) {
            EXPECT_TRUE(engine->RunUntil([appear] { return appear->HasAppeared(); }, 2.0));
        }
        return screen;
    }
    std::vector<Control> Shown(const Aspect& aspect) {
        ui->Refresh();
        const auto controls = Controls(ui->Tree(), aspect.screen);
        // An empty list would pass every check that follows, so a screen that draws nothing has to
        // fail here.
        EXPECT_GE(controls.size(), 3u) << aspect.name << ": the screen shows its controls";
        return controls;
    }
    /// The coin counter's pill.
    static const Control& Counter(const std::vector<Control>& controls) {
        const auto found =
            std::ranges::find_if(controls, [](const Control& c) { return c.name.ends_with("/Counter"); });
        EXPECT_NE(found, controls.end()) << "the counter is shown";
        return found != controls.end() ? *found : controls.front();
    }
};

TEST_F(ScreenLayout, HudControlsStayApartAndInsideTheSafeAreaAtEveryAspect) {
    for (const Aspect& aspect : ASPECTS) {
        OpenWithCounter<GameUI>(aspect);
        const auto menu = Shown(aspect);
        ExpectInsideSafeMargins(menu, aspect);
        ExpectNoneOverlap(menu, aspect);

        game.SausageSwiped().Invoke(); // playing: the restart button replaces the menu controls
        // The swipe only changes which controls are active; a frame has to pass before they are
        // measured again.
        engine->RunFrames(1);
        const auto playing = Shown(aspect);
        ExpectInsideSafeMargins(playing, aspect);
        ExpectNoneOverlap(playing, aspect);
    }
}

TEST_F(ScreenLayout, TitleControlsStayApartAndInsideTheSafeAreaAtEveryAspect) {
    for (const Aspect& aspect : ASPECTS) {
        OpenWithCounter<TitleUI>(aspect);
        const auto controls = Shown(aspect);
        ExpectInsideSafeMargins(controls, aspect);
        ExpectNoneOverlap(controls, aspect);
    }
}

// Only the counter is held against the other controls here, so overlaps among the rest are not
// reported, unlike on the HUD and the title.
TEST_F(ScreenLayout, NothingOnTheEndScreensRunsUnderTheCoinCounterOrOffTheScreen) {
    const std::function<void(const Aspect&)> openers[] = {
        [this](const Aspect& aspect) { OpenWithCounter<VictoryUI>(aspect); },
        [this](const Aspect& aspect) { OpenWithCounter<EndScreenUI>(aspect); }};
    for (const auto& open : openers) {
        for (const Aspect& aspect : ASPECTS) {
            open(aspect);
            const auto controls = Shown(aspect);
            ExpectInsideSafeMargins(controls, aspect);
            const Control& counter = Counter(controls);
            for (const Control& control : controls) {
                if (&control != &counter) {
                    ExpectApart(counter, control, aspect);
                }
            }
        }
    }
}
