// Frames per second of a level-sized scene at 540×960, and our renderer's CPU time outside GL calls.
#include "FrameTiming.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GlRenderSystem.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

// The mesh name also names the object. Each call makes a material of its own, so one shape's
// colour never affects another's. The renderer is returned for further adjustment.
MeshRenderer* Shape(const std::string& mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 colour) {
    auto* object = GameObject::Create(mesh);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    auto material = std::make_shared<Material>("Lit");
    material->SetColour("_ColorMain", colour);
    renderer->SetSharedMaterial(material);
    return renderer;
}

/// A kitchen level: table, a sausage of 12 capsules, forks, knives, saws, crates: 60 objects, one effect.
void BuildLevel() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->GetTransform().SetPosition({0, 4, -12});
    cameraObject->GetTransform().LookAt({0, 1, 0});
    cameraObject->AddComponent<Camera>()->ClearFlags = CameraClear::Skybox;
    auto* sun = GameObject::Create("Sun");
    // LookAt takes a point, so this direction is the sun's heading only while the sun sits at the
    // origin.
    sun->GetTransform().LookAt(glm::normalize(glm::vec3(0.4f, -1, 0.5f)));
    sun->AddComponent<Light>();
    Shape("rounded_box", {0, -0.5f, 0}, {16, 1, 6}, {0.85f, 0.65f, 0.45f, 1});
    for (int i = 0; i < 12; ++i) {
        // The row runs from x = -4 to -0.15 with a slight wave in height. The turn of 90 degrees
        // about z lays each capsule's y axis along the row.
        Shape("capsule",
              {-4.0f + 0.35f * static_cast<float>(i), 1.0f + 0.1f * std::sin(static_cast<float>(i)), 0},
              {0.35f, 0.2f, 0.35f}, {0.85f, 0.3f, 0.25f, 1})
            ->GetTransform()
            .SetLocalEulerAngles({0, 0, 90});
    }
    const std::string kinds[] = {"box", "cylinder", "sphere", "torus", "toothed_disc", "cone", "rounded_box"};
    // Twelve to a row, so the fourth row holds only 10: i = 45 is column 9, row 3, at x = 4.25, z
    // = 1.9. Seven meshes against five colours repeat a pairing only after 35 shapes.
    for (int i = 0; i < 46; ++i) {
        const float x = -7.0f + static_cast<float>(i % 12) * 1.25f,
                    z = -2.0f + static_cast<float>(i / 12) * 1.3f;
        Shape(kinds[i % 7], {x, 0.5f, z}, glm::vec3(0.6f),
              {0.3f + 0.1f * static_cast<float>(i % 5), 0.6f, 0.8f, 1});
    }
    auto* effect = GameObject::Create("Sparks");
    effect->GetTransform().SetPosition({3, 1, 0});
    auto* particles = effect->AddComponent<ParticleSystem>();
    // 60 a second, each living 1.5 s, levels off at about 90 live particles.
    particles->RateOverTime = 60.0f;
    particles->StartLifetime = 1.5f;
    particles->StartSpeed = 2.0f;
    particles->StartSize = 0.2f;
    particles->GravityModifier = 0.3f;
    // The end colour has alpha 0, so sparks fade out instead of vanishing at full strength.
    particles->ColourOverLifetime = Gradient::Between({1, 0.9f, 0.4f, 1}, {1, 0.4f, 0.1f, 0});
}

void LevelFrame(benchmark::State& state) {
    const Testing::TempFolder persistent;
    Engine engine(
        {.DataDir = SKEWER_DATA_DIR, .PersistentDir = persistent.Path(), .Seed = 1, .Clock = nullptr});
    // With VSync on, the display's refresh rate would cap the result.
    auto* gl = engine.AddSystem<GlRenderSystem>(WindowSettings{.VSync = false, .Hidden = true});
    if (!gl->Ok()) {
        state.SkipWithError(gl->Error().c_str());
        return;
    }
    BuildLevel();
    engine.RunFrames(30); // warm up: shaders, uploads, particles
    Bench::TimeFrames(state, engine, *gl);
}

} // namespace

// Real time makes the fps counter a wall-clock rate; by default it would be divided by the main
// thread's CPU time, which misses waiting and the rasteriser's threads.
BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_MAIN();
