#pragma once

#include "frame/Configs.h"
#include "frame/ServicesEvents.h"
#include "localisation/ForbiddenWords.h"
#include "localisation/LocalisationSingleton.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace Testing {

/// An engine on a data folder (the shipped one unless a test gives its own), with the language
/// state of a fresh process.
class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(SKEWER_DATA_DIR); }
    void TearDown() override {
        engine.reset();
        Norvo::Localisation::LocalisationSingleton::Reset();
        ForbiddenWords::Reset();
        ForbiddenWords::ShowTip = nullptr;
        ServicesEvents::ClearAll();
        Configs::ResetAll();
    }

    void Boot(const std::filesystem::path& data) {
        engine.reset();
        Norvo::Localisation::LocalisationSingleton::Reset();
        ForbiddenWords::Reset();
        Configs::ResetAll();
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{
            .DataDir = data, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
        scene = engine->Scenes().CreateScene("Test");
        engine->Scenes().SetActiveScene(scene);
    }

    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
    Platform::Scene* scene = nullptr;
};

} // namespace Testing
