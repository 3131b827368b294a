#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <memory>

namespace Platform {
class Material;
class MeshRenderer;
} // namespace Platform
class PlayerController;

/// A pressure button: the sausage pushes its cap down, which raises OnPress; once nothing lies on
/// it any more the cap comes back up and raises OnRelease.
class ButtonObject final : public Platform::Component {
public:
    /// Game seconds between looks above a released button that something still holds down.
    static constexpr float HELD_DOWN_RETRY_S = 1.0f;
    /// Metres above the cap in which anything keeps the button down.
    static constexpr float HELD_DOWN_REACH = 1.0f;

    Platform::Ref<Platform::GameObject> buttonTransform;      ///< The moving cap.
    Platform::Ref<Platform::MeshRenderer> buttonMeshRenderer; ///< Shows the state by its material.
    glm::vec3 buttonOffStateOffset{0.0f}; ///< Cap position released, in the button's frame.
    glm::vec3 buttonOnStateOffset{0.0f};  ///< Cap position pressed, in the button's frame.
    std::shared_ptr<Platform::Material> buttonOffStateMaterial;
    std::shared_ptr<Platform::Material> buttonOnStateMaterial;
    float animationTimeInS = 1.0f; ///< Game seconds of the cap's travel.
    bool havePressedCount = false; ///< Limit the number of presses.
    int pressedCount = 1;          ///< Presses left when limited; the last one keeps it down.
    Platform::Event<> OnPress;     ///< The cap arrived down.
    Platform::Event<> OnRelease;   ///< The cap is back up.

    void Start() override;

    /// A press request from a physics step in which the sausage touches the button.
    void PlayerCollisionStay(PlayerController* player);
    /// The same, from an authored event that cannot pass the player.
    void PlayerCollisionStay() { PlayerCollisionStay(nullptr); }

    /// Pressed or moving: new presses are refused.
    [[nodiscard]] bool Pressed() const { return _pressed; }

private:
    Platform::Routine PressRoutine();
    Platform::Routine ReleaseRoutine();
    /// Moves the cap from one offset to the other over animationTimeInS.
    Platform::Routine Travel(glm::vec3 fromOffset, glm::vec3 toOffset);
    [[nodiscard]] glm::vec3 CapPosition(glm::vec3 offset) const;
    /// Something lies within reach above the cap.
    [[nodiscard]] bool HeldDown() const;
    void ShowMaterial(const std::shared_ptr<Platform::Material>& material);

    bool _pressed = false;
};
