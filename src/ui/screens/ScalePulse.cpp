/*
 * Drives the local x and y scale of its object with a sine around 1, one step per frame, from a
 * running time that wraps at each period. Enabling restarts the wave, and disabling puts the scale
 * back to 1.
 */
#include "ui/screens/ScalePulse.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

REFLECT_COMPONENT(ScalePulse) {
    type.Field("Amplitude", &ScalePulse::Amplitude).Field("Period", &ScalePulse::Period);
}

void ScalePulse::OnEnable() {
    _seconds = 0.0f;
    Apply(1.0f);
}

void ScalePulse::OnDisable() {
    // Without this the object would stay at whatever size the wave had reached.
    Apply(1.0f);
}

void ScalePulse::Update() {
    // The floor keeps fmod and the division in ScaleAt away from a zero or negative period.
    const float period = std::max(Period, 1e-3f);
    _seconds = std::fmod(_seconds + Platform::Time::UnscaledDeltaTime(), period);
    Apply(ScaleAt(_seconds));
}

float ScalePulse::ScaleAt(float seconds) const {
    const float period = std::max(Period, 1e-3f);
    // With amplitude 0.04 and period 1.6, the scale is 1.04 at 0.4 s and 0.96 at 1.2 s.
    return 1.0f + Amplitude * std::sin(2.0f * std::numbers::pi_v<float> * seconds / period);
}

void ScalePulse::Apply(float scale) {
    Platform::Transform& transform = GetTransform();
    transform.SetLocalScale({scale, scale, transform.LocalScale().z});
}
