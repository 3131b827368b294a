#pragma once

#include <cstdint>

namespace Platform {

/// The values behind Time; owned by the engine.
struct TimeState {
    double GameTime = 0.0;
    float DeltaTime = 0.0f;
    double UnscaledTime = 0.0;
    float UnscaledDeltaTime = 0.0f;
    double ClockStart = 0.0; ///< Clock reading when the engine started.
    float FixedDeltaTime = 0.02f;
    double FixedTime = 0.0;
    float TimeScale = 1.0f;
    float MaximumDeltaTime = 1.0f / 3.0f;
    std::int64_t FrameCount = 0;
    std::int64_t FixedStepCount = 0;
    bool InFixedStep = false;
};

} // namespace Platform
