#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

namespace Platform {
class Rigidbody;
}

/// A cannon's shot: flies at a set speed or from one push; what it does on contact comes from
/// the other components of its template.
class CannonBullet final : public Platform::Component {
public:
    bool _autoDestroy = true;
    float _autoDestroyTime = 5.0f; ///< Real seconds until _onTimer.
    Platform::Event<> _onTimer;    ///< Raised once, _autoDestroyTime after the shot.

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Platform::Collider& other) override;

    /// Flies at this velocity (m/s), moved directly rather than by physics.
    void Move(glm::vec3 speed);
    /// A continuous force on its body for the next step, newtons.
    void AddForce(glm::vec3 force);
    void SelfDestroy();

    [[nodiscard]] bool IsMoving() const { return _isMove; }
    [[nodiscard]] Platform::Rigidbody* Body() const { return _rb.Get(); }

private:
    Platform::Ref<Platform::Rigidbody> _rb;
    double _startTime = 0.0;
    bool _destroyed = false;
    bool _isMove = false;
    glm::vec3 _speed{0.0f};
};
