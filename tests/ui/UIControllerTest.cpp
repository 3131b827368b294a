/*
 * Checks how the UI controller builds its screens from JSON templates, finds them by type and
 * hides them. Most tests write small templates into the fixture's data folder, load a root object
 * that lists them and query its controller, while the fixture collects the log lines. The last
 * test uses an engine of its own to load the root template the game ships.
 */
#include "platform/ui/UIFixture.h"

#include "frame/Debug.h"
#include "frame/Services.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/UIController.h"

#include <fstream>

using namespace Platform;

namespace {

class PanelUI : public BaseUI {};
class OverlayUI : public BaseUI {
public:
    // The one difference from PanelUI, and so what makes HideAll treat this screen differently. It
    // does not keep the screen shown while it is built: it still starts hidden.
    [[nodiscard]] bool DeactivateOnInit() const override { return false; }
};
// The templates name their components by text, so the loader needs these types registered.
REGISTER_COMPONENT(PanelUI);
REGISTER_COMPONENT(OverlayUI);

} // namespace

class Screens : public Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Write("ui/PanelUI.json",
              R"({"name": "Panel", "components": [{"type": "PanelUI"}, {"type": "RectTransform"}]})");
        Write("ui/OverlayUI.json", R"({"name": "Overlay", "components": [{"type": "OverlayUI"}]})");
        // Same component type as the first panel but another object name, which tells the two
        // copies apart.
        Write("ui/SecondPanel.json", R"({"name": "Panel 2", "components": [{"type": "PanelUI"}]})");
        Write("ui/Broken.json", R"({"name": "NoScreen", "components": [{"type": "RectTransform"}]})");
        // The listener holds this fixture, so TearDown removes it before anything else is taken
        // down.
        logId = Debug::OnLog.Add([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        Debug::OnLog.Remove(logId);
        UITest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        const auto path = data.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    UIController& LoadController(const std::string& screens) {
        // The screens argument is pasted in as JSON text and has to be a whole array, brackets
        // included; text that does not parse throws here. The container is given by name and is
        // the child object at the end.
        const auto node = nlohmann::json::parse(
            R"({"name": "UIRoot", "components": [
            {"type": "Canvas"}, {"type": "UIController", "_container": "Screens", "_uiScreens": )" +
            screens + R"(}], "children": [{"name": "Screens", "components": [{"type": "RectTransform"}]}]})");
        ObjectLoader loader(engine->Assets());
        auto loaded = loader.LoadObject(node, "test root", *scene);
        EXPECT_TRUE(loaded) << loaded.Error();
        return *loaded.Value()->GetComponent<UIController>();
    }

    std::vector<std::string> logs;
    int logId = 0;
};

TEST_F(Screens, ControllerBuildsEveryScreenHiddenUnderItsContainer) {
    UIController& controller = LoadController(R"(["ui/PanelUI.json", "ui/OverlayUI.json"])");
    EXPECT_EQ(UIController::Instance, &controller);
    EXPECT_EQ(Services::UI(), &controller);
    auto* panel = controller.Get<PanelUI>();
    auto* overlay = controller.Get<OverlayUI>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(panel->GetTransform().Parent(), &controller.Root()->GetTransform());
    EXPECT_EQ(controller.Canvas(), controller.GetComponent<Canvas>())
        << "no canvas set: the one on the controller";
    // The whole list is compared, so this also fixes the order, that of the template list, and
    // rules out further lines.
    EXPECT_EQ(logs, (std::vector<std::string>{"Log: UI \"PanelUI\" screen registered.",
                                              "Log: UI \"OverlayUI\" screen registered."}));
}

TEST_F(Screens, HideAllHidesEveryScreenButThoseThatStayShown) {
    UIController& controller = LoadController(R"(["ui/PanelUI.json", "ui/OverlayUI.json"])");
    controller.Get<PanelUI>()->SetActive(true);
    controller.HideAll();
    EXPECT_FALSE(controller.Get<PanelUI>()->ActiveSelf());
    // Nothing in this test shows the overlay, and it is built hidden, so it is HideAll itself that
    // makes it active.
    EXPECT_TRUE(controller.Get<OverlayUI>()->ActiveSelf());
}

TEST_F(Screens, LaterTemplateOfATypeReplacesTheEarlierOne) {
    UIController& controller =
        LoadController(R"(["ui/PanelUI.json", "ui/SecondPanel.json", "ui/Broken.json"])");
    ASSERT_NE(controller.Get<PanelUI>(), nullptr);
    EXPECT_EQ(controller.Get<PanelUI>()->GetGameObject().Name(), "Panel 2");
    EXPECT_NE(controller.Root()->GetTransform().Find("Panel"), nullptr) << "the earlier copy stays built";
    // The frame gives the removal of the dropped object time to take effect before it is looked
    // for.
    engine->RunFrames(1);
    EXPECT_EQ(controller.Root()->GetTransform().Find("NoScreen"), nullptr)
        << "a template without a screen is dropped";
}

TEST_F(Screens, AskingForAnUnregisteredScreenIsReported) {
    UIController& controller = LoadController(R"(["ui/PanelUI.json"])");
    std::vector<std::string> errors;
    // The listener writes to a local vector, so it has to be removed before the test returns.
    const int id = Debug::OnError.Add([&](const std::string& line) { errors.push_back(line); });
    // A type local to this test that no template names, so no screen of it can exist.
    class NeverBuiltUI : public BaseUI {};
    EXPECT_EQ(controller.Get<NeverBuiltUI>(), nullptr);
    Debug::OnError.Remove(id);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(ShippedUI, RootTemplateLoadsWithItsCurtainAndController) {
    // Declared before the engine and so destroyed after it: the folder is there as long as the
    // engine may use it. Saves go here and not to a real player's folder.
    Testing::TempFolder persistent;
    Platform::Engine engine(Platform::EngineSettings{
        .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    Scene* scene = engine.Scenes().CreateScene("UI");
    auto document = engine.Assets().LoadJson("ui/UIRoot.json");
    // These checks stop the test, because the lines after them dereference what was loaded.
    ASSERT_TRUE(document) << document.Error();
    ObjectLoader loader(engine.Assets());
    auto root = loader.LoadObject(*document.Value(), "ui/UIRoot.json", *scene);
    ASSERT_TRUE(root) << root.Error();
    auto* controller = root.Value()->GetComponent<UIController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Transition(), nullptr);
    ASSERT_NE(controller->Root(), nullptr);
    EXPECT_EQ(controller->Canvas(), root.Value()->GetComponent<Canvas>());
    // The controller is asked through its general transition type, but Covering is needed from the
    // concrete curtain.
    auto* curtain = dynamic_cast<TransitionController*>(controller->Transition());
    EXPECT_FALSE(curtain->Covering()) << "the curtain starts down";
}
