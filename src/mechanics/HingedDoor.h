#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/gtc/quaternion.hpp>

namespace Platform {
class Rigidbody;
}

/// A door that swings about its own origin (the hinge) in the play plane, through its kinematic
/// body, so it sweeps what it meets aside. Buttons and sequences open and close it.
class HingedDoor final : public Platform::Component {
public:
    float OpenAngle =
        90.0f; ///< Degrees about the world z axis from the closed pose; positive turns anticlockwise.
    float Speed = 180.0f; ///< Degrees per second of game time.
    bool StartOpen = false;

    void Awake() override;
    void FixedUpdate() override;

    void Open() { _target = 1.0f; }
    void Close() { _target = 0.0f; }
    void Toggle() { _target = _target > 0.5f ? 0.0f : 1.0f; }

    /// 0 closed, 1 fully open.
    [[nodiscard]] float Openness() const { return _openness; }

private:
    void Pose();

    Platform::Ref<Platform::Rigidbody> _body;
    glm::quat _closed{1.0f, 0.0f, 0.0f, 0.0f};
    float _openness = 0.0f;
    float _target = 0.0f;
};
