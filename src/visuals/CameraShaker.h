#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Platform {
class CameraNoise;
class VirtualCamera;
} // namespace Platform
class IGameService;

/// Shakes the view on the same object through its noise stage when the game asks for a screen shake.
class CameraShaker final : public Platform::Component {
public:
    float IdleAmplitude = 0.0f;          ///< Noise amplitude gain at rest.
    float IdleFrequency = 0.0f;          ///< Noise frequency gain at rest.
    float DefaultShakeAmplitude = 0.5f;  ///< Amplitude gain of a shake that names none.
    float DefaultShakeFrequency = 10.0f; ///< Frequency gain of a shake that names none.

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Shakes with the default gains for duration seconds of game time.
    void ShakeCamera(float duration);
    /// Shakes with these gains for duration seconds of game time, then rests; shakes do not merge.
    void ShakeCamera(float duration, float amplitude, float frequency);
    /// Puts the noise back to its resting gains.
    void CameraReset();

private:
    Platform::Routine Shake(float duration, float amplitude, float frequency);
    void Subscribe();
    void Unsubscribe();

    Platform::CameraNoise* _perlin = nullptr;
    Platform::Ref<Platform::VirtualCamera> _virtualCamera;
    IGameService* _subscribedTo = nullptr;
    bool _started = false;
};
