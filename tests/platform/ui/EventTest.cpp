/*
 * Drives touches through a UISystem and compares the resulting clicks, drags and tints with what a
 * player would expect. The Events fixture lays an invisible full-screen EventTrigger under a
 * centred button, so a touch either lands on the button, adding to the shared click count, or
 * falls through to the play area, where a TriggerLog records it. Most tests feed touches by hand
 * and read the outcome at once; where a value is settled by a frame, one is run first. The last
 * test builds its own engine and sends touches in through the input state instead.
 */
#include "UIFixture.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"

using namespace Platform;
using namespace Platform::UI;

namespace {

/// Writes down the pointer events an EventTrigger raises.
struct TriggerLog {
    // The listeners keep a pointer to this log and are not removed again, so the log must stay at
    // one address and no event may be raised on the trigger after the log is gone.
    explicit TriggerLog(EventTrigger& trigger) {
        trigger.PointerDown.AddListener([this](const PointerEventData&) { Events.push_back("down"); });
        trigger.PointerUp.AddListener([this](const PointerEventData&) { Events.push_back("up"); });
        trigger.PointerClick.AddListener([this](const PointerEventData&) { Events.push_back("click"); });
        trigger.BeginDrag.AddListener([this](const PointerEventData& e) {
            Events.push_back("begin");
            Start = e.Position;
        });
        trigger.Drag.AddListener([this](const PointerEventData& e) {
            Events.push_back("drag");
            // Deltas grows on drag but not on begin or end, so its size is the number of "drag"
            // entries in Events.
            Deltas.push_back(e.Delta);
        });
        trigger.EndDrag.AddListener([this](const PointerEventData& e) {
            Events.push_back("end");
            End = e.Position;
        });
    }
    std::vector<std::string> Events;
    std::vector<glm::vec2> Deltas;
    glm::vec2 Start{0.0f};
    glm::vec2 End{0.0f};
};

} // namespace

class Events : public Testing::UITest {
protected:
    // A full-screen play area with a 200×100 button at the centre above it.
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas();
        GameObject& area = MakeFull("PlayArea", *canvas);
        // Zero alpha hides the area, yet its image still gives touches something to hit. It is
        // made before the button, which therefore lies above it.
        area.AddComponent<Image>()->Color = {0, 0, 0, 0};
        playArea = area.AddComponent<EventTrigger>();
        GameObject& buttonObject = MakeElement("Button", *canvas, {.Size = {200, 100}});
        buttonObject.AddComponent<Image>();
        button = buttonObject.AddComponent<Button>();
        // The listener writes to the fixture's counter, so a test compares running totals, not
        // clicks since its last step.
        button->OnClick.AddListener([this] { ++clicks; });
    }

    GameObject* canvas = nullptr;
    EventTrigger* playArea = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(Events, TouchThatStartsOnAButtonClicksItAndNeverReachesThePlayArea) {
    TriggerLog behind(*playArea);
    Touch(0, {540, 960}, TouchPhase::Began);
    // Finger 0 is still down here. The button covers x 440 to 640 and y 910 to 1010, so (540, 960)
    // is its centre.
    EXPECT_TRUE(UISystem::IsPointerOverUI(0));
    EXPECT_TRUE(button->IsPressed());
    // The finger strays by (5, 2) but stays inside the button, so the release still counts as a
    // click.
    Touch(0, {545, 962}, TouchPhase::Moved);
    Touch(0, {545, 962}, TouchPhase::Ended);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(behind.Events.empty());

    // A point well outside the button goes to the play area, which also fixes the order of a plain
    // tap: down, up, click.
    Tap(1, {100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behind.Events, (std::vector<std::string>{"down", "up", "click"}))
        << "the play area swallows the rest";
    EXPECT_FALSE(UISystem::IsPointerOverUI(7)) << "an unknown finger is over nothing";
}

TEST_F(Events, ReleasingAwayFromThePressedButtonDoesNotClick) {
    Touch(0, {540, 960}, TouchPhase::Began);
    // A click needs the release to be over the pressed object. Here the finger lifts at y 1500,
    // far above the button's top edge at 1010, and the pressed state has to be cleared all the
    // same.
    Touch(0, {540, 1500}, TouchPhase::Ended);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(Events, CanceledTouchAndNonInteractableButtonDoNotClick) {
    Touch(0, {540, 960}, TouchPhase::Began);
    // The position is one where a normal release would click, so the phase alone makes the
    // difference.
    Touch(0, {540, 960}, TouchPhase::Canceled);
    button->Interactable = false;
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 0);
    button->Interactable = true;
    // Press() raises OnClick without a touch. The total of 1 also shows that neither the cancelled
    // touch nor the tap on the disabled button was counted late.
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Events, DragEventsCarryDeltasFromThePressToTheRelease) {
    TriggerLog log(*playArea);
    Touch(3, {100, 100}, TouchPhase::Began);
    Touch(3, {104, 100}, TouchPhase::Moved); // under the drag threshold: no drag yet
    // This move passes the threshold and raises both "begin" and the first "drag".
    Touch(3, {130, 110}, TouchPhase::Moved);
    // A finger that rests raises nothing, which is why two drags are expected from the moves and
    // this step.
    Touch(3, {130, 110}, TouchPhase::Stationary);
    Touch(3, {160, 90}, TouchPhase::Moved);
    Touch(3, {160, 90}, TouchPhase::Ended);
    // Pressed and dragged on the same object: the release over it still clicks it.
    EXPECT_EQ(log.Events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    // The next lines index into the list, so a wrong size has to end the test here.
    ASSERT_EQ(log.Deltas.size(), 2u);
    // The delta runs from the previous touch position, not from the press: (130, 110) - (104, 100)
    // = (26, 10). The 4 pixels moved under the threshold are not made up for later.
    EXPECT_EQ(log.Deltas[0], glm::vec2(26, 10));
    EXPECT_EQ(log.Deltas[1], glm::vec2(30, -20));
    EXPECT_EQ(log.End, glm::vec2(160, 90));
}

TEST_F(Events, DraggingAListFromAButtonScrollsInsteadOfClicking) {
    // The view is centred at (540, 1360) and spans y 1210 to 1510. The content hangs from its top
    // edge and is 900 high, which leaves 900 - 300 = 600 to scroll.
    GameObject& view = MakeElement("View", *canvas, {.Position = {0, 400}, .Size = {400, 300}});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    GameObject& content = MakeElement(
        "Content", view, {.AnchorMin = {0, 1}, .AnchorMax = {1, 1}, .Pivot = {0.5f, 1}, .Size = {0, 900}});
    auto* scroll = view.AddComponent<ScrollRect>();
    scroll->Content = &RectOf(content);
    GameObject& itemObject = MakeElement(
        "Item", content,
        {.AnchorMin = {0.5f, 1}, .AnchorMax = {0.5f, 1}, .Position = {0, -50}, .Size = {300, 80}});
    itemObject.AddComponent<Image>();
    int itemClicks = 0;
    itemObject.AddComponent<Button>()->OnClick.AddListener([&] { ++itemClicks; });
    GameObject& hidden = MakeElement(
        "Hidden", content,
        {.AnchorMin = {0.5f, 1}, .AnchorMax = {0.5f, 1}, .Position = {0, -800}, .Size = {300, 80}});
    hidden.AddComponent<Image>();
    int hiddenClicks = 0;
    hidden.AddComponent<Button>()->OnClick.AddListener([&] { ++hiddenClicks; });
    // Touches are tested against placed rectangles, so the new elements need a layout pass before
    // the swipe.
    ui->Refresh();

    // The item is at y 1510 - 50 = 1460 on screen.
    Swipe(0, {540, 1460}, {540, 1560});
    EXPECT_EQ(itemClicks, 0);
    EXPECT_NEAR(RectOf(content).AnchoredPosition.y, 100.0f, 0.01f);

    // An item scrolled out of the viewport is masked: a tap there reaches what is behind.
    ui->Refresh();
    // The hidden item now sits at y 810, well below the viewport's lower edge at 1210. Without the
    // mask its button would take this tap.
    Tap(0, {540, 1510 - 800 + 100});
    EXPECT_EQ(hiddenClicks, 0);
}

TEST_F(Events, GroupsThatLetTouchesThroughAndGroupsThatBlockInteraction) {
    // Made after the button on the same canvas, the overlay lies on top of it.
    GameObject& overlay = MakeFull("Overlay", *canvas);
    overlay.AddComponent<Image>();
    auto* group = overlay.AddComponent<CanvasGroup>();
    group->Alpha = 0.0f;
    group->BlocksRaycasts = false;
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 1) << "a transparent group that does not block lets the touch reach the button";

    // Alpha is still 0, so being invisible is not enough to let touches through; BlocksRaycasts
    // decides.
    group->BlocksRaycasts = true;
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 1) << "a full-screen element on top swallows the touch";
    EXPECT_TRUE(UISystem::IsPointerOverUI(0));

    // The overlay has to go first, or it would take the next tap and the button's own group would
    // not be put to the test.
    DestroyImmediate(&overlay);
    auto* parentGroup = button->GetGameObject().AddComponent<CanvasGroup>();
    parentGroup->Interactable = false;
    TriggerLog behind(*playArea);
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 1) << "a non-interactable group keeps its buttons from clicking";
    EXPECT_TRUE(behind.Events.empty()) << "but its graphics still take the touch";
}

TEST_F(Events, TheTopCanvasWinsAndDisabledTargetsLetTouchesThrough) {
    // The cover fills a second canvas that lies above the one with the button.
    GameObject& top = MakeCanvas({0, 0}, 0, 10);
    GameObject& cover = MakeFull("Cover", top);
    auto* image = cover.AddComponent<Image>();
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 0);
    // Two ways of stepping aside are tried in turn: an active image that is no raycast target,
    // then a raycast target on an inactive object. The count rises by one for each.
    image->RaycastTarget = false;
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 1);
    image->RaycastTarget = true;
    cover.SetActive(false);
    Tap(0, {540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Events, ButtonTintFollowsPressAndInteractable) {
    auto* image = button->GetComponent<Image>();
    // Without a fade the tint jumps to its target, so a single frame is enough to compare colours
    // exactly.
    button->FadeDuration = 0.0f;
    Touch(0, {540, 960}, TouchPhase::Began);
    engine->RunFrames(1);
    EXPECT_EQ(image->Tint, button->PressedColor);
    Touch(0, {540, 960}, TouchPhase::Ended);
    // The button is released and disabled before the next frame, so the tint must go to the
    // disabled colour and not rest at the normal one.
    button->Interactable = false;
    engine->RunFrames(1);
    EXPECT_EQ(image->Tint, button->DisabledColor);
}

TEST_F(Events, AButtonsGroupsFollowReparentingAndGroupsComingAndGoing) {
    GameObject& locked = MakeFull("Locked", *canvas);
    auto* lockedGroup = locked.AddComponent<CanvasGroup>();
    lockedGroup->Interactable = false;
    GameObject& open = MakeFull("Open", *canvas);
    GameObject& holder = MakeFull("Holder", open);
    button->GetTransform().SetParent(&holder.GetTransform(), false);
    // Asking before the move matters: an answer remembered from the old ancestors would show up in
    // the next check.
    EXPECT_TRUE(button->IsInteractable());

    // The holder moves, not the button, so the button has to notice a change further up its chain
    // of parents.
    holder.GetTransform().SetParent(&locked.GetTransform(), false);
    EXPECT_FALSE(button->IsInteractable()) << "an ancestor moved under a locked group";
    lockedGroup->IgnoreParentGroups = true;
    lockedGroup->Interactable = true;
    EXPECT_TRUE(button->IsInteractable()) << "switches are read as they are now";

    holder.GetTransform().SetParent(&open.GetTransform(), false);
    EXPECT_TRUE(button->IsInteractable()) << "moved back out";
    auto* added = open.AddComponent<CanvasGroup>();
    added->Interactable = false;
    EXPECT_FALSE(button->IsInteractable()) << "a group added above";
    added->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable()) << "a disabled group has no say";
    // The group is switched on again first, so that its destruction alone explains why the button
    // can be used afterwards.
    added->SetEnabled(true);
    DestroyImmediate(added);
    EXPECT_TRUE(button->IsInteractable()) << "a destroyed group has no say";
}

TEST_F(Events, ToggleFlipsAndNumericFieldTakesDigitsOnly) {
    GameObject& toggleObject = MakeElement("Toggle", *canvas, {.Position = {0, -300}});
    toggleObject.AddComponent<Image>();
    auto* toggle = toggleObject.AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->OnValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Tap(0, {540, 660});
    Tap(0, {540, 660});
    // The second tap has already switched it off, so setting the same value raises no event and
    // the list keeps two entries.
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    GameObject& fieldObject = MakeElement("Field", *canvas, {.Position = {0, 300}});
    fieldObject.AddComponent<Image>();
    auto* field = fieldObject.AddComponent<InputField>();
    field->CharacterLimit = 4;
    std::string ended;
    field->OnEndEdit.AddListener([&](const std::string& value) { ended = value; });
    Tap(0, {540, 1260});
    // Focused() is dereferenced on the next line, so the test must stop if the tap gave no focus.
    ASSERT_TRUE(field->IsFocused());
    // The leading minus, 1, 2 and 3 are kept while "a" and "." are dropped. That makes four
    // characters with the sign counted, so nothing from "-45" fits.
    InputField::Focused()->Type("-1a2.3-45");
    EXPECT_EQ(field->Value, "-123");
    field->Backspace();
    // The newline is not added to the value; it ends the edit, reports "-12" and gives up the
    // focus.
    field->Type("\n");
    EXPECT_EQ(ended, "-12");
    EXPECT_FALSE(field->IsFocused());
}

TEST(UIFrame, TouchesFromTheInputSystemArePointerEventsBeforeUpdate) {
    // Both folders are declared before the engine, so they are destroyed after it.
    Testing::TempFolder data;
    Testing::TempFolder persistent;
    Engine engine(EngineSettings{
        .DataDir = data.Path(), .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    engine.AddSystem<InputSystem>();
    auto* ui = engine.AddSystem<UISystem>();
    ui->SetScreenSize({1080, 1920});
    Scene* scene = engine.Scenes().CreateScene("UI");
    GameObject* canvas = GameObject::Create("Canvas", scene);
    canvas->AddComponent<Canvas>();
    GameObject* buttonObject = GameObject::Create("Button", scene);
    buttonObject->GetTransform().SetParent(&canvas->GetTransform(), false);
    buttonObject->AddComponent<Image>();
    int clicks = 0;
    buttonObject->AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });

    // The touch is written to the input state and becomes a pointer event when the frame runs;
    // nothing calls the UI directly.
    Input::State().TouchDown(2, {540, 960});
    engine.RunFrames(1);
    EXPECT_TRUE(UISystem::IsPointerOverUI(2));
    Input::State().TouchUp(2, {540, 960});
    engine.RunFrames(1);
    EXPECT_EQ(clicks, 1);
    engine.RunFrames(1);
    EXPECT_FALSE(UISystem::IsPointerOverUI(2)) << "a lifted finger is forgotten a frame later";
    // The input state is reached statically and outlives this engine, so it is cleared for the
    // tests that follow.
    Input::State().Reset();
}
