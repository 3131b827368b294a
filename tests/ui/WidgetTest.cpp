/*
 * Drives single UI widgets through the engine with scripted touches and hand-run frames, then
 * checks what their listeners, children and fields report. The tests build their objects under the
 * canvas that the fixture makes in SetUp. Time passes by running frames and not by sleeping, so a
 * delay is tested by running just short of it and then past it. Settings that a test puts into the
 * shared configuration are reset in TearDown, before the base fixture is taken down.
 */
#include "platform/ui/UIFixture.h"

#include "frame/Configs.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "ui/ButtonApearAnimation.h"
#include "ui/CameraSpaceUI.h"
#include "ui/KButton.h"
#include "ui/ListUI.h"
#include "ui/PointerHandler.h"

#include <fstream>

using namespace Platform;
using namespace Platform::UI;
using Norvo::UI::Components::KButton;

namespace {

// Adds nothing to ListUI; it gives the test a component type of its own to register and attach.
class NumberList : public ListUI {};
REGISTER_COMPONENT(NumberList);

} // namespace

class Widgets : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas();
    }
    void TearDown() override {
        // Configs are reached statically and not through the fixture, so without this reset the
        // 0.5 s wait set by the fade test would carry over to later tests in the same process.
        Configs::ResetAll();
        UITest::TearDown();
    }
    GameObject* canvas = nullptr;
};

TEST_F(Widgets, DelayedButtonClicksOnceAfterItsDelay) {
    GameObject& object = MakeElement("Next", *canvas);
    object.AddComponent<Image>();
    auto* button = object.AddComponent<KButton>();
    button->ClickDelayInS = 0.5f;
    std::vector<double> clickedAt;
    button->OnClick.AddListener([&] { clickedAt.push_back(Time::RealtimeSinceStartup()); });

    // The first press starts the 0.5 s wait and the second comes about 0.2 s into it. After 42
    // frames, about 0.7 s, one click must have arrived. Had the second press restarted the wait,
    // that click would carry a time near 0.7 s and fail the check against 0.5 s.
    Tap(0, {540, 960});
    engine->RunFrames(12); // 0.2 s
    Tap(0, {540, 960});
    EXPECT_TRUE(clickedAt.empty());
    engine->RunFrames(30);
    ASSERT_EQ(clickedAt.size(), 1u) << "the second press fell inside the delay";
    // A click can fire no finer than frame by frame, so one and a half frames of slack are
    // allowed.
    EXPECT_NEAR(clickedAt[0], 0.5, 1.5 / 60.0);

    // The button is hidden 0.1 s into a new wait. The 60 frames afterwards are twice its delay,
    // long enough for a click that survived the hiding to show up.
    Tap(0, {540, 960});
    engine->RunFrames(6);
    object.SetActive(false);
    object.SetActive(true);
    engine->RunFrames(60);
    EXPECT_EQ(clickedAt.size(), 1u) << "hiding the button drops its pending click";
    EXPECT_FALSE(button->ClickPending());
    button->ClickDelayInS = 0.0f;
    Tap(0, {540, 960});
    EXPECT_EQ(clickedAt.size(), 2u) << "no delay: the click is immediate";
}

TEST_F(Widgets, ListCopiesItsTemplateNumberedFromTheStartIndex) {
    const auto file = data.Path() / "ui/ListButton.json";
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the template is read back below.
    std::ofstream(file)
        << R"({"name": "Item", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]})";
    GameObject& holder = MakeElement("List", *canvas);
    auto* list = holder.AddComponent<NumberList>();
    GameObject& column = MakeElement("Column", holder);
    auto made = Templates::Instantiate("ui/ListButton", &column.GetTransform());
    ASSERT_TRUE(made) << made.Error();
    Button& itemTemplate = *made.Value()->GetComponent<Button>();
    std::vector<int> selected;
    list->OnSelected.AddListener([&](int index) { selected.push_back(index); });

    std::vector<int> filled;
    list->InitList(itemTemplate, 3, 4, [&](int index, Button&) { filled.push_back(index); });
    // Replaces the four items of the first call. No callback is passed this time, which is why
    // filled still holds just 3, 4, 5 and 6.
    list->InitList(itemTemplate, 3, 2);
    engine->RunFrames(1);
    // Child 0 is the template, so two copies make three children. A copy is named with its index
    // plus one: indices 3 and 4 are called 4 and 5, and pressing the last one reports index 4.
    ASSERT_EQ(column.GetTransform().ChildCount(), 3) << "earlier copies are removed";
    EXPECT_EQ(column.GetTransform().GetChild(1)->GetGameObject().Name(), "4");
    EXPECT_EQ(column.GetTransform().GetChild(2)->GetGameObject().Name(), "5");
    EXPECT_EQ(filled, (std::vector<int>{3, 4, 5, 6}));
    column.GetTransform().GetChild(2)->GetGameObject().GetComponent<Button>()->Press();
    EXPECT_EQ(selected, (std::vector<int>{4}));

    list->InitList(itemTemplate, 0, 0);
    engine->RunFrames(1);
    EXPECT_EQ(column.GetTransform().ChildCount(), 1) << "only the template is left";
}

TEST_F(Widgets, PointerHandlerMirrorsXAndCoastsAfterRelease) {
    GameObject& area = MakeFull("Area", *canvas);
    area.AddComponent<Image>();
    auto* handler = area.AddComponent<PointerHandler>();
    std::vector<glm::vec2> scrolls;
    handler->OnScrollEvent.AddListener([&](glm::vec2 delta) { scrolls.push_back(delta); });

    Touch(0, {500, 500}, TouchPhase::Began);
    Touch(0, {530, 520}, TouchPhase::Moved);
    ASSERT_EQ(scrolls.size(), 1u);
    // The finger moved by (+30, +20): x is reported with its sign turned, y unchanged.
    EXPECT_EQ(scrolls[0], glm::vec2(-30, 20));
    engine->RunFrames(1);
    EXPECT_GT(glm::length(handler->Velocity()), 0.0f);
    EXPECT_EQ(scrolls.size(), 1u) << "no coasting while the finger is down";
    Touch(0, {530, 520}, TouchPhase::Ended);

    // The drag's own event is cleared away, so the three events expected next can come only from
    // the three frames run after the release.
    scrolls.clear();
    engine->RunFrames(3);
    ASSERT_EQ(scrolls.size(), 3u);
    EXPECT_LT(scrolls[0].x, 0.0f) << "keeps going the way of the drag, mirrored";
    EXPECT_LT(glm::length(scrolls[2]), glm::length(scrolls[0]));
}

TEST_F(Widgets, SecondaryButtonStaysDeadThenFadesInThirtySteps) {
    GameSettings settings;
    settings.NoThanksButtonAppearTime = 0.5f;
    Configs::Game.Set(settings);
    GameObject& object = MakeElement("NoThanks", *canvas);
    object.AddComponent<Image>();
    int clicks = 0;
    object.AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    auto* group = object.AddComponent<CanvasGroup>();
    object.AddComponent<ButtonApearAnimation>();
    EXPECT_EQ(group->Alpha, 0.0f);
    EXPECT_FALSE(group->Interactable);

    // 29 frames are 0.483 s, just short of the 0.5 s wait. Four more make 0.55 s, where the fade
    // has begun but is about 0.05 s into its one second, so a press is still refused.
    engine->RunFrames(29, 1.0 / 60.0);
    EXPECT_EQ(group->Alpha, 0.0f) << "still waiting the configured time";
    engine->RunFrames(4, 1.0 / 60.0);
    EXPECT_GT(group->Alpha, 0.0f);
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 0) << "a press during the first tenth is not accepted";

    engine->RunUntil([&] { return group->Alpha >= 1.0f; }, 3.0, 1.0 / 60.0);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.5 + 1.0, 3.0 / 60.0) << "thirty steps of 1/30 s";
    EXPECT_TRUE(group->Interactable);
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 1);

    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(group->Alpha, 0.0f) << "showing it again restarts the fade";
    EXPECT_FALSE(group->Interactable);
}

TEST_F(Widgets, CameraSpaceSurfaceMovesInFrontOfTheMainCamera) {
    // The object gets the tag but no Camera component, so the surface has to find it by the tag.
    GameObject* camera = GameObject::Create("Main Camera", scene);
    camera->SetTag("MainCamera");
    auto* canvasComponent = canvas->GetComponent<Canvas>();
    canvas->AddComponent<CameraSpaceUI>();
    engine->RunFrames(1);
    EXPECT_EQ(canvasComponent->Mode, RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvasComponent->WorldCamera.Get(), camera);
    EXPECT_FLOAT_EQ(canvasComponent->PlaneDistance, 0.2f);
}
