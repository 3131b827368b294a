/*
 * Slows the game while body parts touch a trigger and eases it back once contact has ceased.
 * Trigger stays start ActivityRoutine and keep refreshing a real-time stamp, which the routine
 * watches to learn that the player has gone. Changes run through ChangeTimeScale and Ask, which
 * share _current and pass the value to PlayerTimeScale with this zone as the requester. A finger
 * lifted inside takes a separate path: Update switches the collider off, shrinks the object and
 * destroys it.
 */
#include "mechanics/TimeDilationObject.h"

#include "frame/Debug.h"
#include "frame/IGameService.h"
#include "frame/Services.h"
#include "mechanics/PlayerParts.h"
#include "mechanics/PlayerTimeScale.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Collider.h"

#include <algorithm>

void TimeDilationObject::Start() {
    if (targetTimescale <= 0.0f) {
        Debug::LogWarning(
            fmt::format("slow-motion zone \"{}\": a time scale of {} would stop the level; {} is used",
                        GetGameObject().Name(), targetTimescale, PlayerTimeScale::MIN_TIME_SCALE));
        targetTimescale = PlayerTimeScale::MIN_TIME_SCALE;
    }
    _current = Platform::Time::TimeScale();
}

void TimeDilationObject::OnEnable() {
    if (IGameService* game = Services::Game()) {
        _touchEndedListener = game->ScreenTouchEnded().Add(this, &TimeDilationObject::OnFingerLifted);
    }
}

void TimeDilationObject::OnDisable() {
    if (IGameService* game = Services::Game(); game != nullptr && _touchEndedListener != 0) {
        game->ScreenTouchEnded().Remove(_touchEndedListener);
    }
    _touchEndedListener = 0;
    // A zone gone or switched off while slowing the game gives the time back at once.
    PlayerTimeScale::Release(this);
    // With the request released and _active false, Ask passes nothing on, so a change still easing
    // cannot take the request up again.
    _active = false;
    plIn = false;
}

void TimeDilationObject::OnFingerLifted() {
    _fingerLifted = true;
}

void TimeDilationObject::Update() {
    if (plIn && _fingerLifted && !dieShere) {
        if (auto* collider = GetComponent<Platform::Collider>()) {
            collider->SetEnabled(false);
        }
        dieShere = true;
    }
    // Cleared in each Update, so a finger lifted outside the zone does not pop it on a later
    // entry.
    _fingerLifted = false;
    if (!dieShere) {
        return;
    }
    Platform::Transform& t = GetTransform();
    // At a frame of 0.02 s and rate 5, k is 0.1, and a scale of 1 falls below 0.1 after 22 frames.
    // The clamp keeps a long frame from turning the scale negative.
    const float k = std::clamp(Platform::Time::DeltaTime() * disableSpeed, 0.0f, 1.0f);
    t.SetLocalScale(t.LocalScale() * (1.0f - k));
    if (t.LocalScale().x < 0.1f) {
        Platform::Destroy(&GetGameObject());
    }
}

void TimeDilationObject::OnTriggerEnter(Platform::Collider& other) {
    if (PlayerOfPart(other.GetGameObject()) == nullptr) {
        return;
    }
    plIn = true;
    HideHint();
}

void TimeDilationObject::OnTriggerStay(Platform::Collider& other) {
    if (PlayerOfPart(other.GetGameObject()) == nullptr) {
        return;
    }
    // _active keeps further stays from starting a second routine. The stamp may be set after the
    // start, because the routine spends at least one frame in ChangeTimeScale before it reads it.
    if (!_active) {
        _active = true;
        StartRoutine(ActivityRoutine());
    }
    _lastStayTime = Platform::Time::RealtimeSinceStartup();
}

void TimeDilationObject::OnTriggerExit(Platform::Collider& other) {
    if (PlayerOfPart(other.GetGameObject()) == nullptr) {
        return;
    }
    plIn = false;
    HideHint();
    StartRoutine(ChangeTimeScale(PlayerTimeScale::PlayScale()));
}

Platform::Routine TimeDilationObject::ActivityRoutine() {
    // Without a request of its own the zone starts from the game's present scale, so the first
    // change does not jump; otherwise it goes on from _current.
    if (!PlayerTimeScale::Requested(this)) {
        _current = Platform::Time::TimeScale();
        Ask(_current);
    }
    co_await ChangeTimeScale(targetTimescale);
    while (_active) {
        if (Platform::Time::Reached(Platform::Time::RealtimeSinceStartup() - _lastStayTime,
                                    OBJECT_NOT_PRESENT_TIME_S)) {
            _active = false;
            break;
        }
        co_await Platform::NextFrame();
    }
    co_await ChangeTimeScale(PlayerTimeScale::PlayScale());
    // A new contact during the ease back sets _active again and starts another routine; the
    // request is then left for that routine to release.
    if (!_active) {
        PlayerTimeScale::Release(this);
    }
}

Platform::Routine TimeDilationObject::ChangeTimeScale(float v) {
    const float from = _current;
    float t = 0.0f;
    do {
        // Real time: the scale being changed must not stretch its own change.
        t += animationTimeInS > 0.0f ? Platform::Time::UnscaledDeltaTime() / animationTimeInS : 1.0f;
        const float eased = animationCurve.Length() > 0 ? animationCurve.Evaluate(t) : t;
        // Going from 1 to 0.4 on a linear curve, t = 0.5 asks for 1 - 0.6 × 0.5 = 0.7.
        Ask(from + (v - from) * std::clamp(eased, 0.0f, 1.0f));
        co_await Platform::NextFrame();
    } while (t < 1.0f);
}

void TimeDilationObject::Ask(float scale) {
    _current = scale;
    // A restore that runs after the zone let go (a quick exit) only eases a request still held.
    if (_active || PlayerTimeScale::Requested(this)) {
        PlayerTimeScale::Request(this, scale);
    }
}

void TimeDilationObject::HideHint() {
    if (Platform::GameObject* hint = _animation.Get()) {
        hint->SetActive(false);
    }
}

REFLECT_COMPONENT(TimeDilationObject) {
    type.Field("animationCurve", &TimeDilationObject::animationCurve)
        .Field("animationTimeInS", &TimeDilationObject::animationTimeInS)
        .Field("targetTimescale", &TimeDilationObject::targetTimescale)
        .Field("_animation", &TimeDilationObject::_animation)
        .Field("disableSpeed", &TimeDilationObject::disableSpeed);
}
