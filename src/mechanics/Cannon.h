#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"

#include <glm/glm.hpp>

class CannonBullet;

/// Turns its barrel toward the sausage and, with a clear line of sight, fires a bullet every _delay seconds.
class Cannon final : public Platform::Component {
public:
    Platform::Ref<Platform::GameObject> _view; ///< The barrel; its up axis points at the sausage.
    Platform::TemplateRef _bullet;             ///< Template of the shot (a CannonBullet).
    bool _manualFire = false;                  ///< Neither aims nor fires by itself.
    bool _isMove = false;                      ///< Shots fly at _moveSpeed instead of being pushed.
    float _moveSpeed = 2.0f;                   ///< m/s.
    float _force = 100.0f;                     ///< Newtons of the one push a shot gets.
    float _delay = 2.0f;                       ///< Real seconds between shots.
    bool _oneInstance = false;                 ///< At most one shot alive.
    float _recoilTimeInS = 0.25f; ///< Real seconds of the barrel's recoil before the shot leaves.
    float _recoilDepth = 0.15f;   ///< Metres the barrel draws back.

    void OnEnable() override;
    void Update() override;

    /// Fires a shot along the barrel; the end of the recoil calls it.
    void Fire();

    [[nodiscard]] CannonBullet* LastBullet() const { return _cannonBullet.Get(); }
    [[nodiscard]] bool Firing() const { return _inAnimation; }

private:
    void Aim(glm::vec2 direction);
    [[nodiscard]] bool SeesTheSausage(glm::vec3 direction) const;
    Platform::Routine Recoil();

    double _lastFire = -1e9;
    bool _inAnimation = false;
    Platform::Ref<CannonBullet> _cannonBullet;
};
