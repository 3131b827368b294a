/*
 * Runs a button through a press and release cycle built from routines. A contact starts
 * PressRoutine, which moves the cap down, starts the release if presses remain, and raises
 * OnPress. ReleaseRoutine waits until nothing lies above the cap, moves it up and raises
 * OnRelease. The _pressed flag spans the whole cycle, so contacts during it are ignored.
 */
#include "mechanics/ButtonObject.h"

#include "mechanics/MechanicsFeedback.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Models.h"

#include <algorithm>

void ButtonObject::Start() {
    ShowMaterial(buttonOffStateMaterial);
}

void ButtonObject::PlayerCollisionStay(PlayerController* /*player*/) {
    if (_pressed) {
        return;
    }
    StartRoutine(PressRoutine());
    MechanicsFeedback::Play(MechanicsFeedback::Settings().Audio_Button);
    _pressed = true;
}

Platform::Routine ButtonObject::PressRoutine() {
    MechanicsFeedback::Haptic(FeedbackHapticTypes::LightImpact);
    co_await Travel(buttonOffStateOffset, buttonOnStateOffset);
    bool comesBack = true;
    // With pressedCount at 2, the first press leaves 1 and the cap returns; the second leaves 0,
    // no release starts, and _pressed stays set, refusing further presses.
    if (havePressedCount) {
        --pressedCount;
        comesBack = pressedCount > 0;
    }
    if (comesBack) {
        // Travel waits at least one frame even with a zero travel time, so OnRelease still comes
        // after the OnPress raised below.
        StartRoutine(ReleaseRoutine());
    }
    OnPress.Invoke();
    ShowMaterial(buttonOnStateMaterial);
}

Platform::Routine ButtonObject::ReleaseRoutine() {
    // The first look is immediate and later ones are HELD_DOWN_RETRY_S apart, so the cap may stay
    // down up to that long after the load has gone.
    while (HeldDown()) {
        co_await Platform::WaitForSeconds(HELD_DOWN_RETRY_S);
    }
    co_await Travel(buttonOnStateOffset, buttonOffStateOffset);
    OnRelease.Invoke();
    ShowMaterial(buttonOffStateMaterial);
    // Cleared only once the cap is up, so a touch on its way back cannot start a second travel
    // against this one.
    _pressed = false;
    MechanicsFeedback::Haptic(FeedbackHapticTypes::LightImpact);
}

Platform::Routine ButtonObject::Travel(glm::vec3 fromOffset, glm::vec3 toOffset) {
    float t = 0.0f;
    // With a travel time of 1 s and frames of 0.25 s, t reaches 1.0 on the fourth pass and 1.25 on
    // the fifth, where the clamp holds the cap at its target.
    while (t <= 1.0f) {
        // A zero travel time arrives at once instead of dividing by zero.
        t += animationTimeInS > 0.0f ? Platform::Time::DeltaTime() / animationTimeInS : 2.0f;
        if (Platform::GameObject* cap = buttonTransform.Get()) {
            // Both ends are worked out anew each frame, so the cap follows a button that moves or
            // turns during the travel.
            const glm::vec3 from = CapPosition(fromOffset);
            const glm::vec3 to = CapPosition(toOffset);
            cap->GetTransform().SetPosition(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        }
        co_await Platform::NextFrame();
    }
}

glm::vec3 ButtonObject::CapPosition(glm::vec3 offset) const {
    // The offset is rotated but not scaled, so the button's own scale does not change the cap's
    // travel.
    return GetTransform().Position() + GetTransform().Rotation() * offset;
}

bool ButtonObject::HeldDown() const {
    const Platform::GameObject* cap = buttonTransform.Get();
    if (cap == nullptr) {
        return false;
    }
    const Platform::Transform& t = cap->GetTransform();
    // The ray starts above the cap's position by a hundredth of its local z scale: a scale of 50
    // raises it by 0.5.
    const glm::vec3 origin = t.Position() + glm::vec3(0.0f, t.LocalScale().z / 100.0f, 0.0f);
    // Zones and other triggers over the button do not hold it down: only things lying on it.
    return Platform::PhysicsWorld::Get()
        .Raycast(origin, glm::vec3(0.0f, 1.0f, 0.0f), HELD_DOWN_REACH, Platform::DEFAULT_RAYCAST_LAYERS,
                 Platform::QueryTriggers::Ignore)
        .has_value();
}

void ButtonObject::ShowMaterial(const std::shared_ptr<Platform::Material>& material) {
    Platform::MeshRenderer* renderer = buttonMeshRenderer.Get();
    // An unset material leaves the one already shown.
    if (renderer != nullptr && material != nullptr) {
        renderer->SetSharedMaterial(material);
    }
}

// PlayerCollisionStay is overloaded, so the cast is needed to pick the version without a player.
REFLECT_COMPONENT(ButtonObject) {
    type.Field("buttonTransform", &ButtonObject::buttonTransform)
        .Field("buttonMeshRenderer", &ButtonObject::buttonMeshRenderer)
        .Field("buttonOffStateOffset", &ButtonObject::buttonOffStateOffset)
        .Field("buttonOnStateOffset", &ButtonObject::buttonOnStateOffset)
        .Field("buttonOffStateMaterial", &ButtonObject::buttonOffStateMaterial)
        .Field("buttonOnStateMaterial", &ButtonObject::buttonOnStateMaterial)
        .Field("animationTimeInS", &ButtonObject::animationTimeInS)
        .Field("havePressedCount", &ButtonObject::havePressedCount)
        .Field("pressedCount", &ButtonObject::pressedCount)
        .Field("OnPress", &ButtonObject::OnPress)
        .Field("OnRelease", &ButtonObject::OnRelease)
        .Operation("PlayerCollisionStay",
                   static_cast<void (ButtonObject::*)()>(&ButtonObject::PlayerCollisionStay));
}
