/*
 * Gives the engine its physics system, with nearly all work passed on to the WorldImpl it owns.
 * Get and Find look the world up in the current engine, and Get adds one if needed. Construction
 * builds the implementation from the given settings and then applies the settings file if there is
 * one. What is left here is the reading and checking of that file, plus conversion between glm and
 * Bullet vectors for gravity.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Queries.h"
#include "platform/physics/detail/WorldImpl.h"

#include <cassert>

namespace Platform {

namespace {

constexpr const char* SETTINGS_FILE = "config/Physics.json";

/// A layer named in data, by name or number; -1 when unknown.
int LayerOf(const nlohmann::json& value) {
    // Only whole JSON numbers count as layer numbers: 2 is accepted, while 2.0 is stored as a
    // float and gives -1.
    if (value.is_number_integer()) {
        const int layer = value.get<int>();
        return layer >= 0 && layer < Layers::COUNT ? layer : -1;
    }
    return value.is_string() ? Layers::NameToLayer(value.get<std::string>()) : -1;
}

} // namespace

// The implementation must exist before the file is read, because LoadSettings writes straight into
// it. Gravity from the file therefore replaces the gravity passed in.
PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : _impl(std::make_unique<detail::WorldImpl>(settings)) {
    if (Engine* engine = Engine::Current(); engine != nullptr && engine->Assets().Exists(SETTINGS_FILE)) {
        if (auto loaded = LoadSettings(engine->Assets(), SETTINGS_FILE); !loaded) {
            // A bad file does not stop the world from being made; it runs on with whatever was
            // applied before the error.
            Log::Error(loaded.Error());
        }
    }
}

// Defined here, where WorldImpl is a complete type, because unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    Engine* engine = Engine::Current();
    // A running engine is a precondition, and the assert checks it only in builds that keep
    // asserts. Find is the call for code that may run without an engine.
    assert(engine != nullptr && "physics needs a running engine");
    if (auto* world = engine->GetSystem<PhysicsWorld>()) {
        return *world;
    }
    return *engine->AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::OnFixedStep(float dt) {
    _impl->Step(dt);
}

void PhysicsWorld::OnSceneLoaded() {
    _impl->Canonicalise();
}

glm::vec3 PhysicsWorld::Gravity() const {
    return detail::ToGlm(_impl->Gravity());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    _impl->SetGravity(detail::ToBt(gravity));
}

Status PhysicsWorld::LoadSettings(Resources& resources, const std::string& file) {
    auto document = resources.LoadJson(file);
    if (!document) {
        return Status::Fail(document.Error());
    }
    const nlohmann::json& root = *document.Value();
    // Both settings are optional, and a missing one leaves the world's present value in place.
    if (root.contains("gravity")) {
        const auto& gravity = root["gravity"];
        // The whole vector is checked before anything is set, so a malformed one such as [0,
        // -9.81] leaves gravity untouched.
        if (!gravity.is_array() || gravity.size() != 3 || !gravity[0].is_number() ||
            !gravity[1].is_number() || !gravity[2].is_number()) {
            return Status::Fail(file + ": \"gravity\" must be [x, y, z]");
        }
        SetGravity({gravity[0].get<float>(), gravity[1].get<float>(), gravity[2].get<float>()});
    }
    if (root.contains("ignoreLayerCollisions")) {
        const auto& pairs = root["ignoreLayerCollisions"];
        if (!pairs.is_array()) {
            return Status::Fail(file +
                                ": \"ignoreLayerCollisions\" must be an array of [layer, layer] pairs");
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto& pair = pairs[i];
            // An entry of the wrong shape gives -1 for both layers, so the test below covers shape
            // and unknown layers alike: [3] has one element and fails just as [3, -1] does.
            const int a = pair.is_array() && pair.size() == 2 ? LayerOf(pair[0]) : -1;
            const int b = pair.is_array() && pair.size() == 2 ? LayerOf(pair[1]) : -1;
            if (a < 0 || b < 0) {
                return Status::Fail(file + ": ignoreLayerCollisions[" + std::to_string(i) +
                                    "] must name two known layers");
            }
            // Pairs take effect as they are read. If entry 2 is bad, entries 0 and 1 stay ignored,
            // and so does any gravity set above. Loading only adds ignored pairs and does not
            // clear earlier ones.
            IgnoreLayerCollision(a, b, true);
        }
    }
    return {};
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    _impl->IgnoreLayers(layerA, layerB, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return _impl->LayersIgnored(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    _impl->IgnorePair(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    // The lookup goes by collider id, so it needs no record and works for colliders that are not
    // in the world.
    return _impl->PairIgnored(a.Id(), b.Id());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) const {
    return detail::Queries::Raycast(*_impl, origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) const {
    return detail::Queries::RaycastAll(*_impl, origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) const {
    return detail::Queries::OverlapSphere(*_impl, centre, radius, layerMask, triggers);
}

std::int64_t PhysicsWorld::StepCount() const {
    return _impl->StepCount();
}

} // namespace Platform
