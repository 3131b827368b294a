/*
 * Runs a cannon that aims at the player and shoots after a recoil. Update turns the barrel each
 * frame, then checks the delay and the line of sight before it starts the Recoil routine, which
 * ends by calling Fire. _inAnimation is set when the routine starts and cleared by Fire, so Update
 * can't start a second recoil in between. Fire also stamps _lastFire, so the delay runs from the
 * shot itself and not from the start of the recoil.
 */
#include "mechanics/Cannon.h"

#include "frame/Debug.h"
#include "frame/SceneObjectTags.h"
#include "mechanics/CannonBullet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerController.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {
/// Metres the cannon looks along its line of sight.
constexpr float SIGHT = 100.0f;
} // namespace

void Cannon::OnEnable() {
    // If a recoil ended before it reached Fire, the flag would stay set and Update would start no
    // more shots.
    _inAnimation = false;
}

void Cannon::Update() {
    PlayerController* player = PlayerController::Instance;
    if (player == nullptr || _manualFire) {
        return;
    }
    const glm::vec3 own = GetTransform().Position();
    const glm::vec2 toPlayer = glm::vec2(player->Position()) - glm::vec2(own);
    // Normalizing a zero vector would give NaN, so a player at the cannon's own x and y is
    // skipped.
    if (glm::length(toPlayer) < 1e-6f) {
        return;
    }
    const glm::vec2 direction = glm::normalize(toPlayer);
    // Aiming comes before the delay check, so the barrel keeps tracking during the recoil and
    // between shots.
    Aim(direction);
    if (_inAnimation ||
        !Platform::Time::Reached(Platform::Time::RealtimeSinceStartup() - _lastFire, _delay)) {
        return;
    }
    // With _oneInstance, automatic fire waits until the last shot is gone.
    if (SeesTheSausage(glm::vec3(direction, 0.0f)) && (!_oneInstance || _cannonBullet.Get() == nullptr)) {
        _inAnimation = true;
        StartRoutine(Recoil());
    }
}

void Cannon::Aim(glm::vec2 direction) {
    if (Platform::GameObject* view = _view.Get()) {
        // The angle turns +y onto the direction: for (1, 0) it is atan2(-1, 0), or -90 degrees,
        // which points the barrel's up axis along +x.
        const float angle = std::atan2(-direction.x, direction.y);
        view->GetTransform().SetRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

bool Cannon::SeesTheSausage(glm::vec3 direction) const {
    const auto hit = Platform::PhysicsWorld::Get().Raycast(GetTransform().Position(), direction, SIGHT);
    // The object hit must itself carry the body part tag, so a hit on anything else counts as no
    // sight.
    return hit && hit->Collider != nullptr &&
           hit->Collider->GetGameObject().CompareTag(SceneObjectTags::BodyPart);
}

Platform::Routine Cannon::Recoil() {
    Platform::GameObject* view = _view.Get();
    // The rest position is read once, before the first wait, so the offsets below don't add up
    // from frame to frame.
    const glm::vec3 rest = view != nullptr ? view->GetTransform().LocalPosition() : glm::vec3(0.0f);
    for (float t = 0.0f; t < 1.0f;) {
        co_await Platform::NextFrame();
        // At 0.25 s of recoil, a frame of 0.05 s adds 0.2. A time of zero or less adds 1 and ends
        // the recoil in one frame.
        t += _recoilTimeInS > 0.0f ? Platform::Time::UnscaledDeltaTime() / _recoilTimeInS : 1.0f;
        // The barrel is looked up again after each wait, since it may be gone by then.
        if (Platform::GameObject* barrel = _view.Get()) {
            // The sine is 0 at both ends and 1 at t = 0.5, so the barrel draws back by the full
            // depth and returns. Capping t at 1 brings the last offset back to about zero.
            const float back = std::sin(std::min(t, 1.0f) * 3.14159265f) * _recoilDepth;
            barrel->GetTransform().SetLocalPosition(rest - barrel->GetTransform().Up() * back);
        }
    }
    Fire();
}

void Cannon::Fire() {
    // Fire can also be called directly, without Update's check, so the previous shot is removed
    // here.
    if (_oneInstance) {
        if (CannonBullet* last = _cannonBullet.Get()) {
            Platform::Destroy(&last->GetGameObject());
        }
    }
    glm::vec3 up = _view.Get() != nullptr ? _view->GetTransform().Up() : GetTransform().Up();
    // Dropping z keeps the shot in the xy plane. If nothing is left, it flies along +y.
    up.z = 0.0f;
    const glm::vec3 direction = glm::length(up) > 0.0f ? glm::normalize(up) : glm::vec3(0.0f, 1.0f, 0.0f);
    auto made =
        Platform::Templates::Instantiate(_bullet.Name, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    CannonBullet* bullet = made ? made.Value()->GetComponent<CannonBullet>() : nullptr;
    if (bullet == nullptr) {
        Debug::LogError(fmt::format("cannon \"{}\": template \"{}\" gives no bullet", GetGameObject().Name(),
                                    _bullet.Name));
    } else if (_isMove) {
        bullet->Move(direction * _moveSpeed);
    } else {
        bullet->AddForce(direction * _force);
    }
    // A failed spawn stores null, yet still clears the flag and restarts the delay, so the next
    // try waits _delay instead of coming every frame.
    _cannonBullet = bullet;
    _inAnimation = false;
    _lastFire = Platform::Time::RealtimeSinceStartup();
}

REFLECT_COMPONENT(Cannon) {
    type.Field("_view", &Cannon::_view)
        .Field("_bullet", &Cannon::_bullet)
        .Field("_manualFire", &Cannon::_manualFire)
        .Field("_isMove", &Cannon::_isMove)
        .Field("_moveSpeed", &Cannon::_moveSpeed)
        .Field("_force", &Cannon::_force)
        .Field("_delay", &Cannon::_delay)
        .Field("_oneInstance", &Cannon::_oneInstance)
        .Field("_recoilTimeInS", &Cannon::_recoilTimeInS)
        .Field("_recoilDepth", &Cannon::_recoilDepth)
        .Operation("Fire", &Cannon::Fire);
}
