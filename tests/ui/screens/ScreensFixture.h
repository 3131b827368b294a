#pragma once

#include "frame/Configs.h"
#include "frame/IGameService.h"
#include "frame/LocationType.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/RemoteConfig.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "play/EpisodeInfo.h"
#include "play/IGameScreens.h"
#include "support/FakeGameService.h"
#include "support/TempFolder.h"
#include "ui/UIController.h"
#include "ui/screens/SettingToggleView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A game service that writes down what the screens ask of it and flips the stored switches
/// the way the real one does, so the screens' colours can be checked after a toggle.
class ScreensGame final : public FakeGameService {
public:
    ScreensGame() { CurrentLocation = LocationType::Kitchen; }

    [[nodiscard]] bool StartFromLevelMenu() const override { return _fromMenu; }
    void SetStartFromLevelMenu(bool value) override {
        _fromMenu = value;
        Calls.push_back(std::string("SetStartFromLevelMenu ") + (value ? "true" : "false"));
    }
    void SetLocation(LocationType) override {}
    void PlayerStartedClick() override { Calls.emplace_back("PlayerStartedClick"); }
    void PlayerHold() override { Calls.emplace_back("PlayerHold"); }
    void PlayerEndedClick() override { Calls.emplace_back("PlayerEndedClick"); }
    void ToggleSound() override { Flip("ToggleSound", Norvo::Storage::Storage::Data().SoundOn); }
    void ToggleMusic() override { Flip("ToggleMusic", Norvo::Storage::Storage::Data().MusicOn); }
    void ToggleHaptic() override { Flip("ToggleHaptic", Norvo::Storage::Storage::Data().HapticOn); }
    void SetMusicVolume(float target, float time) override {
        Calls.push_back(fmt::format("SetMusicVolume {} {}", target, time));
    }
    void AddCoins(int, glm::vec3) override {}
    void AddKeys(int) override {}

    std::vector<std::string> TakeCalls() { return std::exchange(Calls, {}); }

private:
    void Flip(const char* name, bool& flag) {
        Calls.emplace_back(name);
        flag = !flag;
        Norvo::Storage::Storage::Save();
    }

    bool _fromMenu = false;
};

/// The shipped UI root and screens on a headless 1080×1920 screen, with the manual clock, a fresh
/// stored record, the local channel SDK and a recording game service.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        Norvo::Storage::Storage::Forget();
        Configs::ResetAll();
        UIController::Screens().clear();
        ui = engine->AddSystem<Platform::UI::UISystem>();
        ui->SetScreenSize({1080.0f, 1920.0f});
        channel = engine->AddSystem<Platform::LocalChannelSdk>();
        Platform::ChannelSdk::Use(channel);
        Services::Register<IGameService>(&game);
        scene = engine->Scenes().CreateScene("UI");
        engine->Scenes().SetActiveScene(scene);
    }
    void TearDown() override {
        Services::Unregister<IGameService>(&game);
        Platform::ChannelSdk::Release(channel);
        engine.reset();
        UIController::Screens().clear();
        ServicesEvents::ClearAll();
        Norvo::Storage::Storage::Forget();
        Configs::ResetAll();
    }

    /// Builds the shipped UI root, and with it every screen, hidden.
    UIController& LoadRoot() {
        auto document = engine->Assets().LoadJson("ui/UIRoot.json");
        EXPECT_TRUE(document) << document.Error();
        Platform::ObjectLoader loader(engine->Assets());
        auto root = loader.LoadObject(*document.Value(), "ui/UIRoot.json", *scene);
        EXPECT_TRUE(root) << root.Error();
        engine->RunFrames(1);
        return *root.Value()->GetComponent<UIController>();
    }

    /// Shows a screen as the game service does at a level start: every screen reset, then this one.
    template <typename T>
    T& Open() {
        ServicesEvents::Init();
        UIController::Instance->HideAll();
        T* screen = UIController::Instance->Get<T>();
        EXPECT_NE(screen, nullptr);
        screen->SetActive(true);
        engine->RunFrames(1);
        return *screen;
    }

    /// The centre of an element on screen, in pixels.
    static glm::vec2 CentreOf(const Platform::Component* element) {
        return element->GetComponent<Platform::UI::RectTransform>()->ScreenRect().Center();
    }
    /// Whether a toggle's mark is struck through, as it should be exactly while its setting is off.
    static bool StruckThrough(const Platform::Component& toggle) {
        const auto* view = toggle.GetComponent<SettingToggleView>();
        return view != nullptr && view->_offMark && view->_offMark->ActiveSelf();
    }
    /// A finger down and up on an element's centre; frames run in between.
    void Tap(const Platform::Component* element) { TapAt(CentreOf(element)); }
    void TapAt(glm::vec2 at) {
        Touch(at, Platform::TouchPhase::Began);
        Touch(at, Platform::TouchPhase::Ended);
    }
    void Touch(glm::vec2 at, Platform::TouchPhase phase) {
        const Platform::Touch touch{.FingerId = 0, .Position = at, .DeltaPosition = {}, .Phase = phase};
        ui->ProcessTouches(std::span<const Platform::Touch>(&touch, 1));
    }
    /// Remote values for this test.
    static void UseRemote(RemoteConfigData data) {
        Norvo::Remote::RemoteConfig config;
        config.Data = data;
        Configs::Remote.Set(config);
    }

    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
    Platform::Scene* scene = nullptr;
    Platform::UI::UISystem* ui = nullptr;
    Platform::LocalChannelSdk* channel = nullptr;
    ScreensGame game;
};

} // namespace Testing
