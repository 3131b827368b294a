// The channel shell: which build switches hold for a channel name and project id, the back key's
// exit panel with its native advert (or the store's own dialog), quitting through the channel SDK,
// and the items that belong to certain channels.
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "integration/ADAndEvendCtrl.h"
#include "integration/ChannelShellSettings.h"
#include "integration/SDKUseUI.h"
#include "integration/SdkController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/input/Input.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/FakeGameService.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Platform;

// Tests call Boot first, since engine and channel are null until then, and LoadShell when they
// need the shell's objects. Boot may be called again within a test to try another channel.
class ChannelShellTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The engine goes first, so its objects are torn down while the game service is still
        // registered and the static settings are still set.
        engine.reset();
        Services::Unregister<IGameService>(&game);
        ChannelShellSettings::Reset();
        SdkController::Reset();
        ServicesEvents::ClearAll();
        Input::State().Reset();
    }

    /// A fresh engine on the shipped data with a local channel of this name and project.
    void Boot(const std::string& name, const std::string& project, bool exitDialog = false) {
        // On a repeated Boot the old engine has to be gone before the static state is reset.
        // Without this line the assignment below would also construct the new engine while the old
        // one was still alive.
        engine.reset();
        ChannelShellSettings::Reset();
        SdkController::Reset();
        engine = std::make_unique<Engine>(EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        engine->AddSystem<UI::UISystem>()->SetScreenSize({1080.0f, 1920.0f});
        ChannelSettings settings;
        settings.ChannelName = name;
        settings.ProjectId = project;
        settings.HasExitDialog = exitDialog;
        // A plain pointer into the current engine, so it is set again on each Boot.
        channel = engine->AddSystem<LocalChannelSdk>(settings);
        // A second Boot in the same test finds the game service already registered, so it is taken
        // out before being registered again.
        Services::Unregister<IGameService>(&game);
        Services::Register<IGameService>(&game);
        Scene* scene = engine->Scenes().CreateScene("UI");
        engine->Scenes().SetActiveScene(scene);
    }
    // Instantiates the shell's template and runs one frame before handing it out. The reference
    // belongs to the current engine, so it must not be used after another Boot. The check is an
    // EXPECT because gtest's ASSERT macros need a function returning void.
    SDKUseUI& LoadShell() {
        auto shell = Templates::Instantiate("ui/ChannelShell");
        EXPECT_TRUE(shell) << shell.Error();
        engine->RunFrames(1);
        return *shell.Value()->GetComponent<SDKUseUI>();
    }
    // Escape plays the back key. Press and release are both entered before the first BeginFrame,
    // so the one frame run here is the one that should see them; the second BeginFrame moves the
    // input on so that the press is not left over for later frames.
    void PressBack() {
        Input::State().KeyDown(KeyCode::Escape);
        Input::State().KeyUp(KeyCode::Escape);
        Input::State().BeginFrame();
        engine->RunFrames(1);
        Input::State().BeginFrame();
    }
    // Looks through the requests made since Boot installed the channel, so a false result covers
    // the whole test up to that point.
    [[nodiscard]] bool Requested(ChannelRequestKind kind) const {
        return std::ranges::any_of(channel->Requests(),
                                   [kind](const ChannelRequest& r) { return r.Kind == kind; });
    }

    // Members are destroyed in reverse order, so the folder outlives the engine that uses it as
    // its persistent directory.
    Testing::TempFolder persistent;
    std::unique_ptr<Engine> engine;
    LocalChannelSdk* channel = nullptr;
    Testing::FakeGameService game;
};

TEST_F(ChannelShellTest, TheSwitchesFollowTheChannelNameAndProjectId) {
    struct Case {
        const char* name;
        const char* project;
        bool channel, common, test, oppo, vivo, ov, adverts;
    };
    // The rows show which input moves which switch. The name "sucai" turns on both channel and
    // test with the ordinary project id, while id 900102 turns on test alone and leaves adverts
    // on. The ov type holds for oppo as well as vivo. "Sucai" gives the same row as "local", so
    // names are matched with their case.
    const Case cases[] = {
        {"local", "100000", false, false, false, false, false, false, true}, // the shipped desktop build
        {"sucai", "100000", true, false, true, false, false, false, false},
        {"common", "100000", false, true, false, false, false, false, false},
        {"local", "900102", false, false, true, false, false, false, true},
        {"oppo", "100000", false, false, false, true, false, true, true},
        {"vivo", "900101", false, false, true, false, true, true, true},
        {"Sucai", "100000", false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        Boot(c.name, c.project);
        const std::string where = std::string(c.name) + " " + c.project;
        EXPECT_EQ(SDKUseUI::IsChannel(), c.channel) << where;
        EXPECT_EQ(SDKUseUI::IsCommon(), c.common) << where;
        EXPECT_EQ(SDKUseUI::IsTest(), c.test) << where;
        EXPECT_EQ(SDKUseUI::ischannelType(channelType::oppo), c.oppo) << where;
        EXPECT_EQ(SDKUseUI::ischannelType(channelType::vivo), c.vivo) << where;
        EXPECT_EQ(SDKUseUI::ischannelType(channelType::ov), c.ov) << where;
        // The none type matches no build, not even the plain local one.
        EXPECT_FALSE(SDKUseUI::ischannelType(channelType::none)) << where;
        EXPECT_EQ(SDKUseUI::IsAdvertBuild(), c.adverts) << where;
    }
}

TEST_F(ChannelShellTest, TheBackKeyOpensTheExitPanelWithItsAdvertOnlyOnceTheGameHasBegun) {
    Boot("local", "100000");
    SDKUseUI& shell = LoadShell();
    PressBack();
    EXPECT_FALSE(shell.panelExit->ActiveSelf()) << "the splash ignores the back key";

    // No level is loaded in this test, so the flag is set by hand; the same key press must now
    // have an effect.
    shell.isGame = true;
    PressBack();
    EXPECT_TRUE(shell.panelExit->ActiveSelf());
    EXPECT_TRUE(channel->NativeAds().contains("load_msg"));
    EXPECT_FALSE(Requested(ChannelRequestKind::ExitDialog));

    // No frame runs after the press, so the panel and its advert have to be closed within the
    // button's own handling.
    shell.panelExit->GetTransform().Find("Box/Stay")->GetGameObject().GetComponent<UI::Button>()->Press();
    EXPECT_FALSE(shell.panelExit->ActiveSelf());
    EXPECT_FALSE(channel->NativeAds().contains("load_msg"));
    EXPECT_FALSE(Requested(ChannelRequestKind::Quit));
}

TEST_F(ChannelShellTest, QuittingGoesThroughTheChannel) {
    Boot("local", "100000");
    SDKUseUI& shell = LoadShell();
    shell.isGame = true;
    PressBack();
    // The local channel records the quit as a request, which is what the test can look for
    // afterwards.
    shell.panelExit->GetTransform().Find("Box/Quit")->GetGameObject().GetComponent<UI::Button>()->Press();
    EXPECT_TRUE(Requested(ChannelRequestKind::Quit));
}

TEST_F(ChannelShellTest, AStoreWithItsOwnExitDialogGetsTheBackKeyInstead) {
    // The third argument gives the channel an exit dialog of its own, so the press must end in a
    // request and leave the game's panel shut.
    Boot("oppo", "100000", true);
    SDKUseUI& shell = LoadShell();
    shell.isGame = true;
    PressBack();
    EXPECT_TRUE(Requested(ChannelRequestKind::ExitDialog));
    EXPECT_FALSE(shell.panelExit->ActiveSelf());
}

TEST_F(ChannelShellTest, TheDebugButtonShowsInTestBuildsAndOpensThePanelOnceTheGameHasBegun) {
    // The channel name is the same in both rounds, so the project id alone decides whether the
    // button shows.
    for (const auto& [project, shown] : {std::pair{"100000", false}, {"900103", true}}) {
        Boot("local", project);
        SDKUseUI& shell = LoadShell();
        EXPECT_EQ(shell.debugBtn->GetGameObject().ActiveSelf(), shown) << project;
    }
    // The shells from the loop are out of scope; this is the one from the last Boot, project
    // 900103, whose debug button is showing.
    SDKUseUI& shell = *SDKUseUI::Instance;
    GameObject* panel = GameObject::Create("DebugPanel");
    // The panel starts hidden, so its active flag tells whether a press opened it.
    panel->SetActive(false);
    shell.debugpenl = panel;
    shell.debugBtn->Press();
    EXPECT_FALSE(panel->ActiveSelf()) << "not before the first level";
    shell.isGame = true;
    shell.debugBtn->Press();
    EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(ChannelShellTest, ChannelItemsShowOnlyInTheirBuildsWithTheBuildsSupportLine) {
    struct Case {
        const char* name;
        bool shown;
        const char* text;
    };
    for (const Case& c : {Case{"local", false, ""},
                          {"oppo", true, "Support chat: 400-000-0000"},
                          {"vivo", true, "Support: help@skewer.local"}}) {
        Boot(c.name, "100000");
        SDKUseUI& shell = LoadShell();
        Transform* line = shell.GetTransform().Find("SupportLine");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetGameObject().ActiveSelf(), c.shown) << c.name;
        EXPECT_EQ(line->GetGameObject().GetComponent<UI::Text>()->Value, c.text) << c.name;
        // The button is asked for in each build, so its absence under "local" comes from the
        // channel and not from a missing request.
        shell.ShowMoreBtn(true);
        engine->RunFrames(1);
        EXPECT_EQ(shell.MoreBtn_op->GetGameObject().ActiveSelf(), c.shown) << c.name << ": the more-games button";
    }
    Boot("local", "100000");
    GameObject* item = GameObject::Create("Everywhere");
    // The component is left as created, with no channel chosen, and gets one frame in which it
    // could have hidden the item.
    item->AddComponent<ADAndEvendCtrl>();
    engine->RunFrames(1);
    EXPECT_TRUE(item->ActiveSelf()) << "an item of no channel keeps its visibility";
}
