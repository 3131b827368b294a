// The sausage scene stepped through the physics layer and, for comparison, the same world
// built directly on Bullet. Each run builds the scene, then times 1,000 steps of 0.02 s.
// The two worlds run in pairs, one right after the other and in alternating order, so a
// shared machine's drift moves both halves of a pair alike; the figure is the median of the
// pairs' ratios.

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// At 0.02 s a step this is 20 simulated seconds, with ten kicks on the way.
constexpr int STEPS = 1000;
constexpr float DT = 0.02f;
constexpr int PARTS = 7;
constexpr float PART_RADIUS = 0.2f;
constexpr float PART_LENGTH = 0.8f; // tip to tip
constexpr float SWING = 30.0f;
constexpr float TWIST = 15.0f;
// The layer averages two surfaces of 0.6; bare Bullet multiplies, so give each side sqrt(0.6).
const btScalar FRICTION = std::sqrt(0.6);

// Boxes switches the 200 boxes and the 20 trigger zones together; the floor and the sausage are in
// both scenes.
struct Scene {
    bool Boxes = true;
};

// Fills layers of 10 by 10, so 200 boxes make two layers. The integer divisions pick the row and
// layer: i = 137 is column 7, row 3, layer 1, at (3.5, 2.1, -2.5). Unit boxes in the lower layer
// rest on the floor's top at y = 0, and the upper ones start 0.6 above them and fall.
glm::vec3 BoxPosition(int i) {
    return {(i % 10) * 1.5f - 7.0f, 0.5f + (i / 100) * 1.6f, ((i / 10) % 10) * 1.5f - 7.0f};
}
// Five columns by four rows: i = 7 lands at (0, 1, -2). With a height of 2 each zone reaches from
// the floor to y = 2, so it overlaps boxes from the start.
glm::vec3 TriggerPosition(int i) {
    return {(i % 5) * 3.0f - 6.0f, 1.0f, (i / 5) * 3.0f - 5.0f};
}
// Centres are 0.7 apart while a part is 0.8 long, so neighbours overlap by 0.1. The row runs from
// x = -2 to 2.2 and starts above the upper boxes.
glm::vec3 PartPosition(int i) {
    return {i * (PART_LENGTH - 0.1f) - 2.0f, 3.0f, 0.0f};
}
/// The push the sausage gets every 100 steps, identical in both worlds.
glm::vec3 Kick(int step) {
    // The sideways push changes sign each time, -2 at step 100 and +2 at step 200, so kicks along
    // x don't add up to a steady drift.
    return {step % 200 == 0 ? 2.0f : -2.0f, 4.0f, 1.0f};
}

struct PairTimes {
    double LayerMicros; ///< Per step.
    double BareMicros;
};

// Results by scene name, kept until the process ends so that PrintSummary can read them after the
// benchmarks are done.
std::map<std::string, std::vector<PairTimes>>& Pairs() {
    static std::map<std::string, std::vector<PairTimes>> pairs;
    return pairs;
}

double PerStepMicros(std::chrono::steady_clock::duration elapsed) {
    return std::chrono::duration<double, std::micro>(elapsed).count() / STEPS;
}

// ---- through the layer ----

void BuildLayerScene(const Scene& scene, std::vector<Platform::Rigidbody*>& parts) {
    using namespace Platform;
    // The floor gets no Rigidbody; its counterpart in the bare world is a body of mass 0. Sizes
    // here are full extents, while Bullet's boxes take half extents: 60 here is 30 there.
    auto* floor = GameObject::Create("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->Size = {60, 1, 60};
    if (scene.Boxes) {
        for (int i = 0; i < 200; ++i) {
            auto* box = GameObject::Create("Box");
            box->GetTransform().SetPosition(BoxPosition(i));
            // Collider and body keep the layer's defaults. BuildBareScene spells out half extents
            // of 0.5 and a mass of 1, so a changed default has to be mirrored there or the worlds
            // stop matching.
            box->AddComponent<BoxCollider>();
            box->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 20; ++i) {
            auto* zone = GameObject::Create("Zone");
            zone->GetTransform().SetPosition(TriggerPosition(i));
            auto* trigger = zone->AddComponent<BoxCollider>();
            trigger->Size = {2, 2, 2};
            trigger->IsTrigger = true;
        }
    }
    for (int i = 0; i < PARTS; ++i) {
        auto* part = GameObject::Create("Part");
        part->SetLayer(8);
        part->GetTransform().SetPosition(PartPosition(i));
        auto* capsule = part->AddComponent<CapsuleCollider>();
        capsule->Radius = PART_RADIUS;
        capsule->Height = PART_LENGTH;
        // Lays the capsule along x, the axis the parts are strung on, like btCapsuleShapeX in the
        // bare world.
        capsule->Direction = 0;
        auto* body = part->AddComponent<Rigidbody>();
        if (i > 0) {
            auto* joint = part->AddComponent<CharacterJoint>();
            // This part is pushed onto the list only at the end of the pass, so back() is still
            // its predecessor. The first part has none, which leaves 6 joints for 7 parts.
            joint->ConnectedBody = parts.back();
            joint->Anchor = {-(PART_LENGTH - 0.1f) * 0.5f, 0, 0};
            joint->LowTwistLimit = -TWIST;
            joint->HighTwistLimit = TWIST;
            joint->Swing1Limit = SWING;
            joint->Swing2Limit = SWING;
        }
        parts.push_back(body);
    }
}

/// Builds the scene in a fresh engine and returns the time of the steps, per step.
double TimeLayer(const Scene& scene) {
    // Declared before the engine, so the folders are destroyed after it.
    Testing::TempFolder data, persistent;
    Platform::EngineSettings settings;
    settings.DataDir = data.Path();
    settings.PersistentDir = persistent.Path();
    Platform::Engine engine(settings);
    Platform::PhysicsWorld& world = Platform::PhysicsWorld::Get();
    std::vector<Platform::Rigidbody*> parts;
    BuildLayerScene(scene, parts);
    world.Step(DT); // builds shapes and joints outside the timed part
    const auto start = std::chrono::steady_clock::now();
    for (int step = 1; step <= STEPS; ++step) {
        if (step % 100 == 0) {
            parts.back()->AddForce(Kick(step), Platform::ForceMode::Impulse);
        }
        world.Step(DT);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(parts.front()->Position());
    return PerStepMicros(elapsed);
}

// ---- bare Bullet ----

struct BareWorld {
    // Order matters here. World holds pointers to the four members above it, so they must be built
    // first; the shapes, objects and joints come after it, so they are freed while the world still
    // exists.
    btDefaultCollisionConfiguration Config;
    btCollisionDispatcher Dispatcher{&Config};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    btDiscreteDynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Config};
    std::vector<std::unique_ptr<btCollisionShape>> Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> Objects;
    std::vector<std::unique_ptr<btTypedConstraint>> Joints;
    // Borrowed pointers in sausage order; Objects owns the bodies.
    std::vector<btRigidBody*> Parts;

    // Takes everything out of the world before the members free it, joints first because each one
    // refers to two bodies. The zones aren't rigid bodies, so the general removeCollisionObject
    // serves for both kinds.
    ~BareWorld() {
        for (auto& joint : Joints) {
            World.removeConstraint(joint.get());
        }
        for (auto& object : Objects) {
            World.removeCollisionObject(object.get());
        }
    }

    // A mass of 0 makes the body static. The shape is only borrowed: the caller has to keep it in
    // Shapes for as long as the body lives.
    btRigidBody* AddBody(btCollisionShape* shape, btScalar mass, glm::vec3 at) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        body->setSleepingThresholds(0.1, 0.1);
        body->setFriction(FRICTION);
        // Bullet scales angular velocity by (1 - damping)^DT in a step, so this value is worked
        // backwards to give a factor of 1 / (1 + 0.05 * DT), or 1 / 1.001. At DT = 0.02 the
        // damping comes to about 0.049. Linear damping is 0.
        body->setDamping(0, 1.0 - std::pow(1.0 / (1.0 + 0.05 * DT), 1.0 / DT));
        btRigidBody* raw = body.get();
        World.addRigidBody(raw);
        Objects.push_back(std::move(body));
        return raw;
    }
};

void BuildBareScene(const Scene& scene, BareWorld& bare) {
    bare.World.setGravity(btVector3(0, -9.81, 0));
    auto floorShape = std::make_unique<btBoxShape>(btVector3(30, 0.5, 30));
    bare.AddBody(floorShape.get(), 0.0,
                 {0, -0.5f, 0}); // a static rigid body, as Bullet's own samples make floors
    bare.Shapes.push_back(std::move(floorShape));
    if (scene.Boxes) {
        // One shape serves all 200 boxes. Moving the unique_ptr into Shapes later doesn't move the
        // shape itself, so the bodies' pointers stay valid.
        auto cube = std::make_unique<btBoxShape>(btVector3(0.5, 0.5, 0.5));
        for (int i = 0; i < 200; ++i) {
            bare.AddBody(cube.get(), 1.0, BoxPosition(i));
        }
        auto zoneShape = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
        for (int i = 0; i < 20; ++i) {
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(zoneShape.get());
            const glm::vec3 at = TriggerPosition(i);
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            // Without contact response a zone detects overlaps but pushes nothing.
            zone->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                    btCollisionObject::CF_STATIC_OBJECT);
            zone->forceActivationState(ISLAND_SLEEPING);
            // The XOR clears the static bit from the mask, so zones pair with neither the floor
            // nor each other, only with moving bodies.
            bare.World.addCollisionObject(zone.get(), btBroadphaseProxy::StaticFilter,
                                          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            bare.Objects.push_back(std::move(zone));
        }
        bare.Shapes.push_back(std::move(cube));
        bare.Shapes.push_back(std::move(zoneShape));
    }
    // Bullet's capsule height leaves out the round caps: 0.8 - 2 * 0.2 = 0.4.
    auto capsule = std::make_unique<btCapsuleShapeX>(PART_RADIUS, PART_LENGTH - 2 * PART_RADIUS);
    const btScalar half = (PART_LENGTH - 0.1f) * 0.5f;
    for (int i = 0; i < PARTS; ++i) {
        btRigidBody* body = bare.AddBody(capsule.get(), 1.0, PartPosition(i));
        if (i > 0) {
            btRigidBody* previous = bare.Parts.back();
            // The two frames name the same point from either side. For part 1, at x = -1.3, that
            // is -1.3 - 0.35 = -1.65, and from part 0 it is -2 + 0.35 = -1.65, so the joint starts
            // without strain.
            const btTransform frameA(btQuaternion::getIdentity(), btVector3(-half, 0, 0));
            const btTransform frameB(btQuaternion::getIdentity(), btVector3(half, 0, 0));
            auto joint =
                std::make_unique<btGeneric6DofSpring2Constraint>(*body, *previous, frameA, frameB, RO_XYZ);
            // Equal lower and upper limits lock an axis, so the parts can turn against each other
            // but not come apart.
            joint->setLinearLowerLimit(btVector3(0, 0, 0));
            joint->setLinearUpperLimit(btVector3(0, 0, 0));
            const btScalar swing = SWING * SIMD_RADS_PER_DEG, twist = TWIST * SIMD_RADS_PER_DEG;
            // x runs along the capsule and takes the twist of 15 degrees; y and z take the swing
            // of 30.
            joint->setAngularLowerLimit(btVector3(-twist, -swing, -swing));
            joint->setAngularUpperLimit(btVector3(twist, swing, swing));
            for (int axis = 0; axis < 6; ++axis) {
                // Axes 0 to 2 are linear and 3 to 5 angular. Each step corrects 80% of a limit's
                // error, with no added softness.
                joint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8, axis);
                joint->setParam(BT_CONSTRAINT_STOP_CFM, 0.0, axis);
            }
            joint->setOverrideNumSolverIterations(20);
            // `true` turns off collision between the two linked bodies; their overlapping ends
            // would otherwise push against the joint.
            bare.World.addConstraint(joint.get(), true);
            bare.Joints.push_back(std::move(joint));
        }
        bare.Parts.push_back(body);
    }
    bare.Shapes.push_back(std::move(capsule));
}

double TimeBare(const Scene& scene) {
    BareWorld bare;
    BuildBareScene(scene, bare);
    // With 0 substeps Bullet advances by exactly the time given instead of cutting it into fixed
    // steps. This first step stays untimed, as in TimeLayer.
    bare.World.stepSimulation(DT, 0, DT);
    const auto start = std::chrono::steady_clock::now();
    for (int step = 1; step <= STEPS; ++step) {
        if (step % 100 == 0) {
            const glm::vec3 kick = Kick(step);
            bare.Parts.back()->applyCentralImpulse(btVector3(kick.x, kick.y, kick.z));
            // An impulse alone doesn't wake a sleeping body in Bullet, so a kick to a resting
            // sausage would have no effect.
            bare.Parts.back()->activate(true);
        }
        bare.World.stepSimulation(DT, 0, DT);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(bare.Parts.front()->getWorldTransform());
    return PerStepMicros(elapsed);
}

// Sorts its own copy, so the caller's order is kept. The list must hold at least one value; an
// even count gives the mean of the middle two.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

struct Summary {
    double LayerMicros, BareMicros, Ratio, LowestRatio, HighestRatio;
};

// The ratio is the median of the pairs' own ratios, not the ratio of the two medians. Layer/bare
// times of 10/10, 30/20 and 24/30 give ratios 1, 1.5 and 0.8, so 1.0, whereas the medians 24 and
// 20 would give 1.2.
Summary Summarise(const std::vector<PairTimes>& pairs) {
    std::vector<double> layer, bare, ratios;
    for (const PairTimes& pair : pairs) {
        layer.push_back(pair.LayerMicros);
        bare.push_back(pair.BareMicros);
        ratios.push_back(pair.LayerMicros / pair.BareMicros);
    }
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    return {Median(layer), Median(bare), Median(ratios), *lowest, *highest};
}

/// One pair per iteration; every other pair runs the layer first.
void RunPairs(benchmark::State& state, const Scene& scene, const std::string& name) {
    auto& pairs = Pairs()[name];
    for (auto _ : state) {
        PairTimes pair{};
        // The count goes on across repeated runs of the same scene, and so does the alternation.
        if (pairs.size() % 2 == 0) {
            pair.BareMicros = TimeBare(scene);
            pair.LayerMicros = TimeLayer(scene);
        } else {
            pair.LayerMicros = TimeLayer(scene);
            pair.BareMicros = TimeBare(scene);
        }
        pairs.push_back(pair);
        // Turns the two per-step figures back into seconds for all steps: 60 and 50 us make 0.11
        // s. Building the scenes isn't counted.
        state.SetIterationTime((pair.LayerMicros + pair.BareMicros) * STEPS * 1e-6);
    }
    const Summary summary = Summarise(pairs);
    state.counters["layer_us_per_step"] = summary.LayerMicros;
    state.counters["bare_us_per_step"] = summary.BareMicros;
    state.counters["ratio"] = summary.Ratio;
}

void FullScene(benchmark::State& state) {
    RunPairs(state, {.Boxes = true}, "full");
}
void SausageOnly(benchmark::State& state) {
    RunPairs(state, {.Boxes = false}, "sausage");
}

// The goals are only printed for comparison; missing one doesn't change the exit code.
void PrintSummary() {
    std::printf("\nMedians over pairs of %d steps (goal: full scene ratio <= 1.05, sausage step < 50 us)\n",
                STEPS);
    for (const auto& [name, pairs] : Pairs()) {
        const Summary summary = Summarise(pairs);
        std::printf("%-8s %2zu pairs   layer %8.1f us/step   bare %8.1f us/step   ratio %.3f (%.3f-%.3f)\n",
                    name.c_str(), pairs.size(), summary.LayerMicros, summary.BareMicros, summary.Ratio,
                    summary.LowestRatio, summary.HighestRatio);
    }
}

// The count is fixed because each iteration is one pair, and an odd number makes the median an
// actual pair's ratio.
BENCHMARK(FullScene)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(SausageOnly)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

// Written out in place of BENCHMARK_MAIN so that the summary table can follow the library's own
// report.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
