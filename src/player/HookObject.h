#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

namespace Platform {
class FixedJoint;
class Rigidbody;
} // namespace Platform

/// Catches the player when a body part touches it: a freezing hook pins the part, another one carries
/// the body on a fixed joint.
class HookObject final : public Platform::Component {
public:
    bool _freezePlayer = true;           ///< Pin the touching part instead of carrying it on a joint.
    Platform::Event<> OnPlayerConnected; ///< Raised when the hook has caught the body.

    void Awake() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;

    /// Carries a body part on a fixed joint from this hook (only while the hook is enabled).
    void ConnectPlayer(Platform::Rigidbody* body);
    /// Lets go; the hook's own body, if any, gets (direction × 100, 0) added to its velocity.
    void DisconnectPlayer(glm::vec2 direction);

    [[nodiscard]] bool FreezePlayer() const { return _freezePlayer; }
    [[nodiscard]] bool ConnectedPlayer() const { return _connectedPlayer; }
    [[nodiscard]] Platform::FixedJoint* Joint() const { return _joint.Get(); }

private:
    Platform::Ref<Platform::FixedJoint> _joint;
    bool _connectedPlayer = false;
    Platform::Ref<Platform::Rigidbody> _rigidbody;
};
