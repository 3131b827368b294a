/*
 * Shared ground for the physics tests: an engine per test, shortcuts for making simple bodies and
 * a component that records contact callbacks. A test creates its objects, advances the simulation
 * with Steps and then inspects transforms, the world or the log. Everything depends on the engine
 * made in SetUp, so the helpers may be used only between SetUp and TearDown.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// Writes down the contact callbacks its object receives as "Kind:other".
class ContactLog : public Platform::Component {
public:
    // Kept in order of arrival, so a test can check the sequence of callbacks as well as their
    // kinds.
    std::vector<std::string> Lines;

    void OnCollisionEnter(const Platform::Collision& c) override { Add("CollisionEnter", c.GameObject); }
    void OnCollisionStay(const Platform::Collision& c) override { Add("CollisionStay", c.GameObject); }
    void OnCollisionExit(const Platform::Collision& c) override { Add("CollisionExit", c.GameObject); }
    void OnTriggerEnter(Platform::Collider& other) override { Add("TriggerEnter", &other.GetGameObject()); }
    void OnTriggerStay(Platform::Collider& other) override { Add("TriggerStay", &other.GetGameObject()); }
    void OnTriggerExit(Platform::Collider& other) override { Add("TriggerExit", &other.GetGameObject()); }

    /// The lines so far with runs of the same line folded into one ("A", "B", "B" -> "A", "B").
    [[nodiscard]] std::vector<std::string> Folded() const {
        std::vector<std::string> folded;
        for (const auto& line : Lines) {
            // Only neighbours are compared: "A", "B", "A" keeps all three lines, so a contact that
            // ends and starts again stays visible.
            if (folded.empty() || folded.back() != line) {
                folded.push_back(line);
            }
        }
        return folded;
    }

private:
    void Add(const char* kind, const Platform::GameObject* other) {
        // The name is written into the line at once, so the entry stays readable after the other
        // object is destroyed. The pointer must not be null.
        Lines.push_back(std::string(kind) + ":" + other->Name());
    }
};

/// A headless engine on an empty data folder with the manual clock and a 0.02 s step.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::EngineSettings settings;
        settings.DataDir = data.Path();
        settings.PersistentDir = persistent.Path();
        engine = std::make_unique<Platform::Engine>(settings);
        Platform::Time::SetFixedDeltaTime(0.02f);
        // Fetched once the engine exists. The pointer is not cleared in TearDown and must not be
        // used after it.
        world = &Platform::PhysicsWorld::Get();
    }
    // Ends the engine while both temporary folders still exist, since members are destroyed only
    // later, with the fixture.
    void TearDown() override { engine.reset(); }

    /// Runs frames of exactly one fixed step each.
    void Steps(int count) { engine->RunFrames(count, Platform::Time::FixedDeltaTime()); }

    // Adds no Rigidbody; a test that wants the box to move has to add one.
    Platform::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f)) {
        auto* object = Platform::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Platform::BoxCollider>()->Size = size;
        return object;
    }
    Platform::GameObject* Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
        auto* object = Platform::GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        object->AddComponent<Platform::SphereCollider>()->Radius = radius;
        object->AddComponent<Platform::Rigidbody>();
        return object;
    }
    /// A static floor whose top is at y = 0.
    Platform::GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

    TempFolder data;
    TempFolder persistent;
    // Declared after the folders: members are destroyed in reverse order, so the engine would go
    // first even without TearDown.
    std::unique_ptr<Platform::Engine> engine;
    Platform::PhysicsWorld* world = nullptr;
};

} // namespace Testing
