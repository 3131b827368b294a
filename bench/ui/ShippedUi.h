#pragma once

// The shipped UI root loaded into an engine of its own, on a fresh temporary folder so that two
// benchmark runs at once do not share a save.
#include "frame/Configs.h"
#include "persistence/Storage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/channel/LocalChannelSdk.h"
#include "platform/ui/UISystem.h"
#include "support/TempFolder.h"
#include "ui/UIController.h"

#include <cstdlib>

namespace Bench {

constexpr double FRAME = 1.0 / 60.0;

/// Every screen built from the shipped data, all hidden, on a 1080×1920 screen.
struct ShippedUi {
    Testing::TempFolder folder;
    Platform::Engine engine{Platform::EngineSettings{
        .DataDir = SKEWER_DATA_DIR, .PersistentDir = folder.Path(), .Seed = 1, .Clock = nullptr}};
    Platform::UI::UISystem* ui = nullptr;

    ShippedUi() {
        Norvo::Storage::Storage::Forget();
        Configs::ResetAll();
        ui = engine.AddSystem<Platform::UI::UISystem>();
        ui->SetScreenSize({1080.0f, 1920.0f});
        Platform::ChannelSdk::Use(engine.AddSystem<Platform::LocalChannelSdk>());
        Platform::Scene* scene = engine.Scenes().CreateScene("UI");
        engine.Scenes().SetActiveScene(scene);
        auto document = engine.Assets().LoadJson("ui/UIRoot.json");
        Platform::ObjectLoader loader(engine.Assets());
        if (!document || !loader.LoadObject(*document.Value(), "ui/UIRoot.json", *scene)) {
            std::abort();
        }
        engine.RunFrames(1, FRAME);
        UIController::Instance->HideAll();
    }
};

} // namespace Bench
