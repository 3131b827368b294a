/*
 * Keeps one time-scale request per owner and applies the smallest to the engine clock. The list,
 * the play scale and the play step are static, so all callers share them.
 */
#include "mechanics/PlayerTimeScale.h"

#include "platform/engine/Time.h"

#include <algorithm>

void PlayerTimeScale::Request(const void* owner, float scale) {
    // Recorded only while no request is held; later the clock is already slowed and the play
    // values would be lost.
    if (_requests.empty()) {
        _playScale = Platform::Time::TimeScale();
        _playFixedStep = Platform::Time::FixedDeltaTime();
    }
    scale = std::max(scale, MIN_TIME_SCALE);
    auto found = std::ranges::find_if(_requests, [owner](const auto& r) { return r.first == owner; });
    if (found != _requests.end()) {
        found->second = scale;
    } else {
        _requests.emplace_back(owner, scale);
    }
    Apply();
}

void PlayerTimeScale::Release(const void* owner) {
    const auto removed = std::erase_if(_requests, [owner](const auto& r) { return r.first == owner; });
    // Releasing an owner without a request leaves the clock untouched.
    if (removed > 0) {
        Apply();
    }
}

bool PlayerTimeScale::Requested(const void* owner) {
    return std::ranges::any_of(_requests, [owner](const auto& r) { return r.first == owner; });
}

void PlayerTimeScale::Apply() {
    if (_requests.empty()) {
        Platform::Time::SetTimeScale(_playScale);
        Platform::Time::SetFixedDeltaTime(_playFixedStep);
        return;
    }
    // With a play step of 0.02 and requests of 0.5 and 0.2, the scale becomes 0.2 and the step
    // 0.004.
    float scale = _requests.front().second;
    for (const auto& [owner, requested] : _requests) {
        scale = std::min(scale, requested);
    }
    Platform::Time::SetTimeScale(scale);
    // Steps shrink with the scale so physics stays smooth in slow motion, never longer than in play.
    Platform::Time::SetFixedDeltaTime(std::clamp(_playFixedStep * scale, 0.0f, _playFixedStep));
}
