#pragma once

#include <cstdint>

namespace Platform {

/// The engine's clocks. Game time is scaled by the time scale; unscaled and real time are not.
class Time {
public:
    /// Seconds a sum of frame times may fall short of a duration and still count as having reached it:
    /// the sums drift by a few ulps, more the longer the game has run.
    static constexpr double TIME_EPSILON = 1e-7;
    /// True once elapsed seconds reach a duration, so the duration ends on the same frame however long
    /// the game ran before it.
    [[nodiscard]] static bool Reached(double elapsed, double seconds) {
        return elapsed + TIME_EPSILON >= seconds;
    }

    /// Game seconds since start (inside a physics step: the time of that step).
    static double GameTime();
    /// Game seconds of this frame (inside a physics step: the fixed step).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double UnscaledTime();
    /// Real seconds since the engine started, read from the clock.
    static double RealtimeSinceStartup();
    /// Game seconds per physics step; writable at any time.
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    /// Time scale and fixed step back to the values an engine starts with.
    static void RestoreScales();
    /// Frames started since the engine started.
    static std::int64_t FrameCount();
    /// Physics steps completed since the engine started.
    static std::int64_t FixedStepCount();
    /// Longest frame, in game seconds, that physics catches up with.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    [[nodiscard]] static bool InFixedStep();
};

} // namespace Platform
