/*
 * Pushes the player off the pudding on contact and swings the jelly afterwards. OnCollisionEnter
 * gets the way out from BounceDirection, calls the player's Move and then StartWobble, which sets
 * the state that Update plays out frame by frame. Start must have stored the top's rest position
 * first, as the swing is measured from it. The bounce delay is shared between trampolines, but the
 * wobble starts on every player contact, bounced or not.
 */
#include "mechanics/TrampolineObject.h"

#include "mechanics/MechanicsFeedback.h"
#include "mechanics/PlayerParts.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/EyeController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Flips the part of d along the axis and keeps the rest: (0.6, -0.8) about (0, 1) gives (0.6,
// 0.8). The mirror is exact only for an axis of length 1.
glm::vec2 Reflect(glm::vec2 d, glm::vec2 axis) {
    return d - 2.0f * glm::dot(d, axis) * axis;
}
} // namespace

void TrampolineObject::Start() {
    if (Platform::GameObject* top = _topPoint.Get()) {
        _initTopPosition = top->GetTransform().LocalPosition();
    }
    LookSomewhere();
}

std::pair<glm::vec2, bool> TrampolineObject::BounceDirection(glm::vec2 d, glm::vec2 n) const {
    const glm::vec3 up3 = GetTransform().Up();
    const glm::vec2 u(up3.x, up3.y); // not renormalised in the plane, as the jelly stands
    const glm::vec2 r = Reflect(d, u);
    // With up (0, 1) and a limit of 0.3, a fall along (0.6, -0.8) reflects to a rise of 0.8 and
    // passes; a graze along (0.98, -0.2) gets 0.2 and is mirrored about the contact normal
    // instead.
    if (glm::dot(r, u) > _minReflectAngle) {
        return {r, true};
    }
    return {Reflect(d, n), false};
}

void TrampolineObject::OnCollisionEnter(const Platform::Collision& collision) {
    if (collision.GameObject == nullptr) {
        return;
    }
    PlayerController* player = PlayerOfPart(*collision.GameObject);
    if (player == nullptr) {
        return;
    }
    const double now = Platform::Time::RealtimeSinceStartup();
    if (now < LastBounceTime) {
        LastBounceTime = -1e9; // a new engine started its clock again
    }
    if (Platform::Time::Reached(now - LastBounceTime, DELAY_BETWEEN_BOUNCES_IN_S) &&
        !collision.Contacts.empty()) {
        const Platform::ContactPoint& contact = collision.Contacts.front();
        const auto [direction, inCone] =
            BounceDirection(player->Direction(), glm::vec2(contact.Normal.x, contact.Normal.y));
        float magnitude = bounceMagnitude;
        if (!inCone) {
            // Outside the cone the colliding body's own speed replaces bounceMagnitude as the
            // strength; without a rigidbody it is zero.
            magnitude = collision.Rigidbody != nullptr ? glm::length(collision.Rigidbody->Velocity()) : 0.0f;
        }
        player->Move(magnitude, contact.Point, direction);
        LastBounceTime = now;
        MechanicsFeedback::HapticLimited(FeedbackHapticTypes::SoftImpact);
    }
    StartWobble(player->Direction());
}

void TrampolineObject::StartWobble(glm::vec2 playerDirection) {
    _playerDirection = playerDirection;
    if (Platform::GameObject* top = _topPoint.Get()) {
        // A new hit may come in mid-swing; starting from where the top is now avoids a jump.
        _startTopPosition = top->GetTransform().LocalPosition();
    }
    _fluctuationsActive = true;
    _t = 0.0f;
    _a = _amplitude;
    LookSomewhere();
    MechanicsFeedback::Play(MechanicsFeedback::Settings().Audio_Pudding);
}

void TrampolineObject::Update() {
    const float dt = Platform::Time::DeltaTime();
    Platform::GameObject* top = _topPoint.Get();
    if (_fluctuationsActive && top != nullptr) {
        _t += _durationInS > 0.0f ? dt / _durationInS : 1.0f;
        const float t = std::min(_t, 1.0f);
        const float swing = std::cos(2.0f * std::numbers::pi_v<float> * _frequency * t);
        // The factor -1 + 2c below equals -(1 - t) × swing: -1 at t = 0, against the direction of
        // travel, and 0 at t = 1, back at rest. With 3 swings, t = 1/6 gives a c of about 0.92 and
        // a factor of about 0.83.
        const float c = std::clamp(1.0f - (1.0f + (1.0f - t) * swing) / 2.0f, 0.0f, 1.0f);
        const glm::vec3 target =
            _initTopPosition +
            (-1.0f + 2.0f * c) * _a * glm::vec3(_playerDirection.x, _playerDirection.y, 0.0f);
        // With _lerpPosition at 0.2, t = 0.1 is half blended, and from t = 0.2 on the top follows
        // the swing alone.
        const float k = _lerpPosition > 0.0f ? std::clamp(t / _lerpPosition, 0.0f, 1.0f) : 1.0f;
        top->GetTransform().SetLocalPosition(_startTopPosition + (target - _startTopPosition) * k);
        if (_t >= 1.0f) {
            _fluctuationsActive = false;
        }
    }
    Platform::GameObject* mid = _midPoint.Get();
    Platform::GameObject* bot = _botPoint.Get();
    if (mid != nullptr && top != nullptr && bot != nullptr) {
        Platform::Transform& m = mid->GetTransform();
        const glm::vec3 middle =
            (top->GetTransform().LocalPosition() + bot->GetTransform().LocalPosition()) / 2.0f;
        // Runs without a wobble too. The averaged positions are local, so the three points need a
        // common parent. At rate 1 and a frame of 0.02 s the middle closes 2% of its gap.
        m.SetLocalPosition(m.LocalPosition() +
                           (middle - m.LocalPosition()) * std::clamp(_midPointLerp * dt, 0.0f, 1.0f));
    }
}

void TrampolineObject::LookSomewhere() {
    for (const auto& ref : {leftEye, rightEye}) {
        if (EyeController* eye = ref.Get()) {
            eye->xEye = Platform::Random::Range(-1.0f, 1.0f);
            eye->yEye = Platform::Random::Range(-1.0f, 1.0f);
        }
    }
}

REFLECT_COMPONENT(TrampolineObject) {
    type.Field("bounceMagnitude", &TrampolineObject::bounceMagnitude)
        .Field("_frequency", &TrampolineObject::_frequency)
        .Field("_durationInS", &TrampolineObject::_durationInS)
        .Field("_lerpPosition", &TrampolineObject::_lerpPosition)
        .Field("_amplitude", &TrampolineObject::_amplitude)
        .Field("_topPoint", &TrampolineObject::_topPoint)
        .Field("_midPoint", &TrampolineObject::_midPoint)
        .Field("_botPoint", &TrampolineObject::_botPoint)
        .Field("_minReflectAngle", &TrampolineObject::_minReflectAngle)
        .Field("_midPointLerp", &TrampolineObject::_midPointLerp)
        .Field("leftEye", &TrampolineObject::leftEye)
        .Field("rightEye", &TrampolineObject::rightEye);
}
