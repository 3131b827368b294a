#pragma once

#include "frame/IFeedbackService.h"
#include "frame/Services.h"
#include "frame/ServicesEvents.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A feedback service that writes down the haptics asked of it.
class RecordingFeedback final : public IFeedbackService {
public:
    std::vector<FeedbackHapticTypes> Plain;
    std::vector<FeedbackHapticTypes> Limited;
    void Haptic(FeedbackHapticTypes type) override { Plain.push_back(type); }
    void HapticLimited(FeedbackHapticTypes type) override { Limited.push_back(type); }
};

/// The shipped layer screens (data/ui) under a screens container of a root canvas that scales the
/// 1080×1920 layout onto a 540×960 screen (one pixel is two UI units); manual clock, seed 1, a fresh
/// stored record and a recording feedback service.
class LayerTest : public ::testing::Test {
protected:
    static constexpr float SCALE_FACTOR = 0.5f; ///< Screen pixels per UI unit.

    void SetUp() override {
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        Norvo::Storage::Storage::Forget();
        ServicesEvents::ClearAll();
        ui = engine->AddSystem<Platform::UI::UISystem>();
        ui->SetScreenSize({540.0f, 960.0f});
        scene = engine->Scenes().CreateScene("UI");
        engine->Scenes().SetActiveScene(scene);
        Platform::GameObject* root = Platform::GameObject::Create("UIRoot", scene);
        root->AddComponent<Platform::UI::CanvasScaler>()->ReferenceResolution = {1080.0f, 1920.0f};
        root->AddComponent<Platform::Canvas>();
        screens = Platform::GameObject::Create("Screens", scene);
        screens->GetTransform().SetParent(&root->GetTransform(), false);
        Platform::UI::RectTransform::Require(*screens).StretchToParent();
        Services::Register<IFeedbackService>(&feedback);
    }
    void TearDown() override {
        Services::Unregister<IFeedbackService>(&feedback);
        engine.reset();
        ServicesEvents::ClearAll();
        Norvo::Storage::Storage::Forget();
    }

    /// Builds a shipped screen file under the container, as the UI controller does.
    template <typename T>
    T& Load(const std::string& file) {
        auto document = engine->Assets().LoadJson(file);
        EXPECT_TRUE(document) << document.Error();
        Platform::ObjectLoader loader(engine->Assets());
        auto built = loader.LoadObject(*document.Value(), file, *scene,
                                       {.Parent = &screens->GetTransform(), .Position = {}, .Rotation = {}});
        EXPECT_TRUE(built) << built.Error();
        return *built.Value()->template GetComponent<T>();
    }

    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
    Platform::Scene* scene = nullptr;
    Platform::UI::UISystem* ui = nullptr;
    Platform::GameObject* screens = nullptr;
    RecordingFeedback feedback;
};

} // namespace Testing
