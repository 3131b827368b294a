#pragma once

#include <utility>
#include <vector>

/// The game's time scale while slow-motion zones ask for less: the slowest request wins, and
/// once none is left the scale and fixed step the game played at come back.
class PlayerTimeScale {
public:
    /// The smallest scale a zone may ask for: a stopped clock would never end its waits.
    static constexpr float MIN_TIME_SCALE = 0.05f;

    /// Sets (or replaces) the owner's request and applies the result at once.
    static void Request(const void* owner, float scale);
    /// Withdraws the owner's request; without requests the play scale returns.
    static void Release(const void* owner);
    [[nodiscard]] static bool Requested(const void* owner);
    /// The scale and fixed step recorded when the first request came in (the game's own).
    [[nodiscard]] static float PlayScale() { return _playScale; }
    [[nodiscard]] static float PlayFixedStep() { return _playFixedStep; }

private:
    static void Apply();

    static inline std::vector<std::pair<const void*, float>> _requests;
    static inline float _playScale = 1.0f;
    static inline float _playFixedStep = 0.02f;
};
