#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Testing {

/// A headless engine on the manual clock with an 8 × 3 m table whose top is at y = 0.
class MotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::EngineSettings settings;
        settings.DataDir = data.Path();
        settings.PersistentDir = persistent.Path();
        engine = std::make_unique<Platform::Engine>(settings);
        Platform::Time::SetFixedDeltaTime(0.02f);
        Box("Table", {0, -0.2f, 0}, {8, 0.4f, 3});
    }
    void TearDown() override { engine.reset(); }

    Platform::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        auto* object = Platform::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Platform::BoxCollider>()->Size = size;
        return object;
    }
    /// Frames of 1/60 s.
    void Frames(int count) { engine->RunFrames(count, 1.0 / 60.0); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    TempFolder data;
    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
};

} // namespace Testing
