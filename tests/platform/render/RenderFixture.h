/*
 * Base fixture for the render tests: it starts an engine in a known state for each test and offers
 * helpers that add a camera, a coloured shape or a sun. The helpers return plain pointers to
 * components, which a test may change before it runs a frame.
 */
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace Testing {

/// An engine on the shipped data with the manual clock, and helpers that build small scenes.
class RenderScene : public ::testing::Test {
protected:
    // The caches are static and outlive an engine, so they are emptied to keep one test's
    // materials and models out of the next.
    void SetUp() override {
        Platform::Material::ClearCache();
        Platform::Models::ClearCache();
        Platform::Screen::SetSize(540, 960);
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{
            .DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    }
    // Runs before any destructor, so folders added by a derived fixture still exist while the
    // engine shuts down.
    void TearDown() override { engine.reset(); }

    /// A camera tagged MainCamera at a position, looking at a point.
    Platform::Camera* AddCamera(glm::vec3 position, glm::vec3 target,
                                const std::string& name = "Main Camera") {
        auto* object = Platform::GameObject::Create(name);
        object->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
        // The position has to be set before LookAt, because the rotation depends on where the
        // camera stands.
        object->GetTransform().SetPosition(position);
        object->GetTransform().LookAt(target);
        return object->AddComponent<Platform::Camera>();
    }

    /// A primitive with a lit material of one colour.
    Platform::MeshRenderer* AddShape(const std::string& mesh, glm::vec3 position, glm::vec4 colour,
                                     glm::vec3 scale = glm::vec3(1.0f)) {
        auto* object = Platform::GameObject::Create(mesh);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetLocalScale(scale);
        auto* renderer = object->AddComponent<Platform::MeshRenderer>();
        // The ASSERT macros cannot be used in a function that returns a value, so a failure is
        // recorded here and the helper carries on.
        EXPECT_TRUE(renderer->SetMesh(mesh));
        auto material = std::make_shared<Platform::Material>("Lit");
        material->SetColour("_ColorMain", colour);
        // Rim light and highlights are turned off, so they cannot tint the pixels that a test
        // samples.
        material->SetColour("_RimColor", glm::vec4(0.0f));
        material->SetColour("_SpecColor", glm::vec4(0.0f));
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // The object stays at the origin, so looking at the point given by the direction turns it that
    // way. The direction must not be zero.
    Platform::Light* AddSun(glm::vec3 direction) {
        auto* object = Platform::GameObject::Create("Sun");
        object->GetTransform().LookAt(direction);
        return object->AddComponent<Platform::Light>();
    }

    TempFolder persistent;
    std::unique_ptr<Platform::Engine> engine;
};

} // namespace Testing
