/*
 * Gives UI tests a scene, a UI system and short helpers to build elements and send touches. SetUp
 * adds the UI system to the engine of the base fixture; tests then make a canvas, hang elements
 * below it and drive them with Touch, Swipe or Tap, which reach the UI system directly without
 * running a frame. Scene and UI system are plain pointers to objects reached through the engine,
 * so they must not be used after teardown.
 */
#pragma once

#include "platform/engine/EngineFixture.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <string>
#include <vector>

namespace Testing {

/// Placement of a test element inside its parent.
struct ElementDef {
    // The defaults give a 100×100 box in the middle of the parent. Where the two anchors differ,
    // Size is added to the span between them, so a size of 0 fills that span exactly.
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 Position{0.0f};
    glm::vec2 Size{100.0f};
};

/// A headless engine with the UI system, a 1080×1920 screen and helpers to build UI in code.
class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine->Scenes().CreateScene("UI");
        engine->Scenes().SetActiveScene(scene);
        ui = engine->AddSystem<Platform::UI::UISystem>();
        ui->SetScreenSize({1080.0f, 1920.0f});
    }

    /// A root canvas; with a reference resolution it scales like a phone layout.
    Platform::GameObject& MakeCanvas(glm::vec2 reference = {0.0f, 0.0f}, float match = 0.0f,
                                     int sortOrder = 0) {
        Platform::GameObject* object = Platform::GameObject::Create("Canvas", scene);
        // The default reference of zero adds no scaler, and match is then ignored.
        if (reference.x > 0.0f) {
            auto* scaler = object->AddComponent<Platform::UI::CanvasScaler>();
            scaler->ReferenceResolution = reference;
            scaler->MatchWidthOrHeight = match;
        }
        object->AddComponent<Platform::Canvas>()->SortOrder = sortOrder;
        return *object;
    }

    Platform::GameObject& MakeElement(const std::string& name, Platform::GameObject& parent,
                                      ElementDef def = {}) {
        Platform::GameObject* object = Platform::GameObject::Create(name, scene);
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        auto& rect = Platform::UI::RectTransform::Require(*object);
        rect.AnchorMin = def.AnchorMin;
        rect.AnchorMax = def.AnchorMax;
        rect.Pivot = def.Pivot;
        rect.AnchoredPosition = def.Position;
        rect.SizeDelta = def.Size;
        return *object;
    }

    /// Stretched over the whole parent.
    Platform::GameObject& MakeFull(const std::string& name, Platform::GameObject& parent) {
        return MakeElement(name, parent, {.AnchorMin = {0, 0}, .AnchorMax = {1, 1}, .Size = {0, 0}});
    }

    // The object must have a RectTransform, as those from MakeElement and MakeFull do; the result
    // is dereferenced unchecked.
    static Platform::UI::RectTransform& RectOf(Platform::GameObject& object) {
        return *object.GetComponent<Platform::UI::RectTransform>();
    }

    /// One touch handled now.
    void Touch(int finger, glm::vec2 position, Platform::TouchPhase phase) {
        // DeltaPosition stays zero even for moves, so the movement shows only in successive
        // positions.
        const Platform::Touch touch{
            .FingerId = finger, .Position = position, .DeltaPosition = {}, .Phase = phase};
        ui->ProcessTouches(std::span<const Platform::Touch>(&touch, 1));
    }
    /// Down at from, moves in steps to to, up there.
    void Swipe(int finger, glm::vec2 from, glm::vec2 to, int steps = 4) {
        Touch(finger, from, Platform::TouchPhase::Began);
        for (int i = 1; i <= steps; ++i) {
            // With the default four steps, a swipe from y 0 to y 400 moves to 100, 200, 300 and
            // 400, and the finger is then lifted at 400. With steps at 0 it goes straight from
            // down to up.
            Touch(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)),
                  Platform::TouchPhase::Moved);
        }
        Touch(finger, to, Platform::TouchPhase::Ended);
    }
    void Tap(int finger, glm::vec2 at) {
        Touch(finger, at, Platform::TouchPhase::Began);
        Touch(finger, at, Platform::TouchPhase::Ended);
    }

    Platform::Scene* scene = nullptr;
    Platform::UI::UISystem* ui = nullptr;
};

} // namespace Testing
