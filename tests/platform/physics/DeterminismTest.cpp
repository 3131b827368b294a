/*
 * Checks that the physics simulation repeats itself bit for bit. The helper builds a whole engine,
 * steps the same scene and returns the final pose of each body as one flat list of floats. The
 * test compares two equal runs, then a run one step shorter to prove that the scene is still
 * changing.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CharacterJoint.h"

#include <cstring>

using namespace Platform;

namespace {

/// Builds a small sausage, a pile of boxes and a trigger, pushes the sausage and records every pose.
std::vector<float> RunScene(int steps) {
    Testing::TempFolder data;
    Testing::TempFolder persistent;
    EngineSettings settings;
    settings.DataDir = data.Path();
    settings.PersistentDir = persistent.Path();
    Engine engine(settings);
    Time::SetFixedDeltaTime(0.02f);
    auto* floor = GameObject::Create("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->Size = {40, 1, 40};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        auto* crate = GameObject::Create("Crate");
        // Columns come from i % 4 and layers from i / 4, so crate 5 sits at x = -0.9, y = 1.55,
        // and twelve crates make three layers.
        crate->GetTransform().SetPosition({(i % 4) * 1.1f - 2, 0.5f + (i / 4) * 1.05f, 2});
        crate->AddComponent<BoxCollider>();
        bodies.push_back(crate->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 5; ++i) {
        auto* part = GameObject::Create("Part");
        part->GetTransform().SetPosition({i * 0.5f - 1, 1, -1});
        auto* capsule = part->AddComponent<CapsuleCollider>();
        capsule->Radius = 0.2f;
        capsule->Height = 0.5f;
        capsule->Direction = 0;
        bodies.push_back(part->AddComponent<Rigidbody>());
        if (i > 0) {
            auto* joint = part->AddComponent<CharacterJoint>();
            // The part's own body was just pushed and is the last entry, so size - 2 is the
            // previous part.
            joint->ConnectedBody = bodies[bodies.size() - 2];
            joint->Anchor = {-0.25f, 0, 0};
        }
    }
    auto* zone = GameObject::Create("Zone");
    zone->GetTransform().SetPosition({0, 1, 0});
    zone->AddComponent<BoxCollider>()->IsTrigger = true;

    std::vector<float> poses;
    for (int step = 0; step < steps; ++step) {
        if (step % 100 == 0) {
            // The push goes to the tail of the sausage, at steps 0, 100, 200 and so on.
            bodies.back()->AddForce({3, 6, 4}, ForceMode::Impulse);
        }
        engine.RunFrames(1, 0.02);
    }
    for (Rigidbody* body : bodies) {
        const glm::vec3 p = body->GetTransform().Position();
        const glm::quat q = body->GetTransform().Rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
}

} // namespace

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalPosesInTwoEngines) {
    const std::vector<float> first = RunScene(1000);
    const std::vector<float> second = RunScene(1000);
    ASSERT_EQ(first.size(), second.size());
    // Comparing raw bytes leaves no tolerance: even 0.0 and -0.0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    const std::vector<float> shorter = RunScene(999);
    // Sizes match whatever the step count: 17 bodies times 7 floats.
    EXPECT_NE(std::memcmp(first.data(), shorter.data(), first.size() * sizeof(float)), 0)
        << "the run did move";
}
