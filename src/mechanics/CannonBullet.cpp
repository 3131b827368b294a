/*
 * Moves a shot and times its life. The life timer runs on real time from Start, while the direct
 * flight set by Move uses game time, so slowing the game slows the flight but not the timer.
 */
#include "mechanics/CannonBullet.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

void CannonBullet::Awake() {
    _rb = GetComponent<Platform::Rigidbody>();
}

void CannonBullet::Start() {
    _startTime = Platform::Time::RealtimeSinceStartup();
}

void CannonBullet::Update() {
    if (_autoDestroy && !_destroyed &&
        Platform::Time::Reached(Platform::Time::RealtimeSinceStartup() - _startTime, _autoDestroyTime)) {
        // The flag records only that the timer event was raised. The object stays until a listener
        // or other code destroys it.
        _destroyed = true;
        _onTimer.Invoke();
    }
    if (_isMove) {
        GetTransform().Translate(_speed * Platform::Time::DeltaTime());
    }
}

void CannonBullet::OnTriggerEnter(Platform::Collider& /*other*/) {
    // Contact with any trigger ends direct flight; a shot driven by AddForce is not stopped here.
    _isMove = false;
}

void CannonBullet::Move(glm::vec3 speed) {
    _speed = speed;
    _isMove = true;
}

void CannonBullet::AddForce(glm::vec3 force) {
    if (Platform::Rigidbody* body = _rb.Get()) {
        body->AddForce(force);
    }
}

void CannonBullet::SelfDestroy() {
    Platform::Destroy(&GetGameObject());
}

REFLECT_COMPONENT(CannonBullet) {
    type.Field("_autoDestroy", &CannonBullet::_autoDestroy)
        .Field("_autoDestroyTime", &CannonBullet::_autoDestroyTime)
        .Field("_onTimer", &CannonBullet::_onTimer)
        .Operation("SelfDestroy", &CannonBullet::SelfDestroy);
}
