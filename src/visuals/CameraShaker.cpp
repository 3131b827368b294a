/*
 * Drives the noise gains of the virtual camera on the same object. A shake writes its gains, waits
 * out the duration in a routine and then writes the idle gains back. The game service's
 * screen-shake event reaches the three-argument ShakeCamera, and the one-argument form fills in
 * the default gains. Listening follows the enabled state, except that the first subscription waits
 * for Start.
 */
#include "visuals/CameraShaker.h"

#include "frame/IGameService.h"
#include "frame/Services.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/VirtualCamera.h"

using namespace Platform;

void CameraShaker::Awake() {
    _virtualCamera = GetComponent<VirtualCamera>();
    // This raw pointer leads into the camera itself, so later code also tests _virtualCamera
    // before writing through it.
    _perlin = _virtualCamera ? &_virtualCamera->Noise : nullptr;
}

void CameraShaker::Start() {
    CameraReset();
    _started = true;
    Subscribe();
}

void CameraShaker::OnEnable() {
    // Start subscribes the first time; a shaker switched back on later listens again.
    if (_started) {
        Subscribe();
    }
}

void CameraShaker::OnDisable() {
    Unsubscribe();
    // Its shake routines end with it, so nothing else would bring the view to rest.
    CameraReset();
}

void CameraShaker::Subscribe() {
    IGameService* game = Services::Game();
    // A non-null _subscribedTo means the handler is already added, so a repeated call cannot
    // register it twice.
    if (game == nullptr || _subscribedTo != nullptr) {
        return;
    }
    using Shake3 = void (CameraShaker::*)(float, float, float);
    game->ScreenShake().Add(this, static_cast<Shake3>(&CameraShaker::ShakeCamera));
    _subscribedTo = game;
}

void CameraShaker::Unsubscribe() {
    // The pointer is compared before it is used: if the game service has been replaced or removed
    // since, it is dropped without being dereferenced.
    if (_subscribedTo != nullptr && _subscribedTo == Services::Game()) {
        using Shake3 = void (CameraShaker::*)(float, float, float);
        _subscribedTo->ScreenShake().Remove(this, static_cast<Shake3>(&CameraShaker::ShakeCamera));
    }
    _subscribedTo = nullptr;
}

void CameraShaker::CameraReset() {
    if (_perlin != nullptr && _virtualCamera) {
        _perlin->AmplitudeGain = IdleAmplitude;
        _perlin->FrequencyGain = IdleFrequency;
    }
}

void CameraShaker::ShakeCamera(float duration) {
    ShakeCamera(duration, DefaultShakeAmplitude, DefaultShakeFrequency);
}

void CameraShaker::ShakeCamera(float duration, float amplitude, float frequency) {
    if (!IsActiveAndEnabled()) {
        return; // a routine could not run to bring the view back to rest
    }
    StartRoutine(Shake(duration, amplitude, frequency));
}

Routine CameraShaker::Shake(float duration, float amplitude, float frequency) {
    if (_perlin != nullptr && _virtualCamera) {
        _perlin->AmplitudeGain = amplitude;
        _perlin->FrequencyGain = frequency;
    }
    co_await WaitForSeconds(duration);
    // Shakes share one pair of gains, so the first to end rests the view: a 1 s shake begun at 0 s
    // also calms a 2 s shake begun at 0.5 s.
    CameraReset();
}

REFLECT_COMPONENT(CameraShaker) {
    using Shake1 = void (CameraShaker::*)(float);
    type.Field("IdleAmplitude", &CameraShaker::IdleAmplitude)
        .Field("IdleFrequency", &CameraShaker::IdleFrequency)
        .Field("DefaultShakeAmplitude", &CameraShaker::DefaultShakeAmplitude)
        .Field("DefaultShakeFrequency", &CameraShaker::DefaultShakeFrequency)
        .Operation("ShakeCamera", static_cast<Shake1>(&CameraShaker::ShakeCamera))
        .Operation("CameraReset", &CameraShaker::CameraReset);
}
