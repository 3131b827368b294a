/*
 * Checks particle emission, motion and stopping, and the points kept by a trail. Time moves only
 * by the steps the tests ask for, either through engine frames of a fixed length or by calling
 * Simulate directly, so particle counts can be worked out exactly.
 */
#include "RenderFixture.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

using namespace Platform;

namespace {

using Particles = Testing::RenderScene;

// Makes a quiet system: no steady rate, no looping, and one second for both the cycle and a
// particle's life. A test then sees only the particles it asks for.
ParticleSystem* AddSystem(const std::string& name, Transform* parent = nullptr) {
    auto* object = GameObject::Create(name);
    if (parent != nullptr) {
        object->GetTransform().SetParent(parent, false);
    }
    auto* system = object->AddComponent<ParticleSystem>();
    system->RateOverTime = 0.0f;
    system->StartLifetime = 1.0f;
    system->Looping = false;
    system->Duration = 1.0f;
    return system;
}

TEST_F(Particles, BurstsAndRateEmitAndLifetimeEnds) {
    ParticleSystem* system = AddSystem("Sparks");
    // A burst is given as time, count, repeats and interval, so the second one emits 5 particles
    // at 0.5 s and 5 more at 0.6 s.
    system->Bursts = {{0.0f, 12, 1, 0.0f}, {0.5f, 5, 2, 0.1f}};
    system->RateOverTime = 10.0f;
    system->Play();
    engine->RunFrames(1, 0.1);
    // One frame of 0.1 s at 10 per second adds one particle to the first burst's 12.
    EXPECT_EQ(system->ParticleCount(), 12 + 1);
    engine->RunFrames(6, 0.1); // t = 0.7: both repeats of the second burst, and 6 more from the rate
    EXPECT_EQ(system->ParticleCount(), 12 + 10 + 7);
    engine->RunFrames(4, 0.1);
    EXPECT_FALSE(system->IsPlaying()); // a one-second cycle that does not loop
    // At 1.1 s emission has ended, but particles born in the last second still live. By 2.1 s even
    // those born at the end of the cycle are gone.
    EXPECT_TRUE(system->IsAlive());
    engine->RunFrames(10, 0.1);
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(Particles, SpeedGravityAndOverLifeCurves) {
    ParticleSystem* system = AddSystem("Drop");
    system->Shape = ParticleShape::Point;
    system->Space = SimulationSpace::World;
    system->StartSpeed = 2.0f;
    system->GravityModifier = 1.0f;
    system->StartLifetime = 2.0f;
    system->StartSize = 0.5f;
    system->SizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    system->ColourOverLifetime = Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    system->Emit(1);
    // One second is half of the two-second life, so both curves stand at 0.5: the size is 0.5 *
    // 0.5 = 0.25 and the alpha 0.5. The single particle is drawn as one quad of 4 vertices.
    system->Simulate(1.0f);
    const auto& p = system->Particles().front();
    EXPECT_NEAR(p.Position.z, 2.0f, 1e-4f); // a point shape shoots along +Z
    EXPECT_NEAR(p.Velocity.y, -9.81f, 1e-4f);
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    system->PrepareForCamera(*camera);
    auto mesh = system->RenderMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->VertexCount(), 4);
    EXPECT_NEAR(mesh->LocalBounds().Size().x, 0.25f, 1e-4f); // half its size at half its life
    EXPECT_NEAR(mesh->Colours[0].a, 0.5f, 1e-4f);
}

TEST_F(Particles, PlayAndStopReachChildren) {
    ParticleSystem* parent = AddSystem("Effect");
    ParticleSystem* child = AddSystem("Smoke", &parent->GetTransform());
    parent->PlayOnAwake = false;
    // Both systems are stopped first, so a playing child can only be the result of the parent's
    // Play.
    parent->Stop();
    child->Stop();
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    child->Emit(3);
    parent->Stop(true, false);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 3); // stopping lets live particles finish
    parent->Stop(true, true);
    EXPECT_EQ(child->ParticleCount(), 0);
}

TEST_F(Particles, TrailKeepsPointsForItsTime) {
    auto* trail = GameObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->Time = 0.5f;
    trail->MinVertexDistance = 0.1f;
    // Each step of 0.2 is longer than the minimum distance, so every frame adds a point. The run
    // lasts 1.5 s, long enough for old points to expire, and 0.5 / 0.05 leaves 10.
    for (int i = 0; i < 30; ++i) {
        trail->GetTransform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
        engine->RunFrames(1, 0.05);
    }
    EXPECT_EQ(trail->PositionCount(), 10); // half a second of frames at 20 per second
    Camera* camera = AddCamera({0, 0, -10}, {0, 0, 0});
    trail->PrepareForCamera(*camera);
    EXPECT_GT(trail->RenderMesh()->Indices.size(), 0u);
}

} // namespace
