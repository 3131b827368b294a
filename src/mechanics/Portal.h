#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

class PlayerController;
namespace Platform {
class Rigidbody;
}

/// A trigger paired with another portal: the sausage (whole) or any body that enters leaves
/// through the pair, 2 m in front of it, its velocity turned to the exit.
class Portal final : public Platform::Component {
public:
    /// Real seconds after a transfer before the portal takes bodies again.
    static constexpr float RELOAD_TIME = 0.1f;
    /// Metres in front of the exit at which travellers arrive.
    static constexpr float EXIT_DISTANCE = 2.0f;

    Platform::Ref<Platform::GameObject> _inParticles;  ///< Shown again when something goes in.
    Platform::Ref<Platform::GameObject> _outParticles; ///< Shown again when something comes out.
    float _MaxVelocity = 0.0f;                         ///< Longest exit speed, m/s; 0 leaves it free.
    Platform::Ref<Portal> _connectedPortal;            ///< The exit; none for an exit-only portal.
    bool _onlyOut = false;                             ///< Never takes bodies in.

    void OnTriggerEnter(Platform::Collider& other) override;

    /// What travels: the sausage or one body, with velocities and offset in the entry's frame.
    struct PortalData {
        PlayerController* Player = nullptr;
        Platform::Ref<Platform::Rigidbody> Body;
        std::vector<glm::vec3> Velocities;
        glm::vec3 Position{0.0f};
    };

    [[nodiscard]] bool CanTeleport() const { return _canTeleport; }
    /// The exit velocity for a recorded one (in the entry's frame).
    [[nodiscard]] glm::vec3 ExitVelocity(glm::vec3 recorded, bool sausage) const;
    /// Where a traveller recorded at this offset arrives.
    [[nodiscard]] glm::vec3 ExitPosition(glm::vec3 recordedOffset) const;

private:
    void TeleportPlayer(PlayerController& player);
    void TeleportBody(Platform::Rigidbody& body);
    void Send(PortalData data);
    Platform::Routine Spawn(PortalData data);
    Platform::Routine Reload();
    [[nodiscard]] float Clamped(float speed) const;
    static void Replay(const Platform::Ref<Platform::GameObject>& effect);

    bool _canTeleport = true;
};
