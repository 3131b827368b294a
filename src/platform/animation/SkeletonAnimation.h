#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

#include <map>
#include <string>
#include <vector>

namespace Platform {

/// Plays named animations of a 2D skeleton on numbered tracks (a face's mouth, a character's
/// mood and colouring); the skeleton data names each animation and its duration.
class SkeletonAnimation : public Component {
public:
    std::string Skeleton;       ///< Name under data/skeletons/.
    std::string StartAnimation; ///< Played looping on track 0 when the component wakes.
    float TimeScale = 1.0f;

    /// Raised with the animation's name each time a non-looping animation ends, or a looping one laps.
    Event<std::string> OnComplete;

    /// True once the skeleton data is loaded.
    [[nodiscard]] bool IsReady() const { return !_durations.empty(); }
    /// Starts an animation on a track at once; false (and nothing changes) if the skeleton lacks it.
    bool SetAnimation(int track, const std::string& name, bool loop);
    /// Queues an animation to start when the track's current one ends (plus delay seconds).
    bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    void ClearTrack(int track);
    /// The animation now on a track ("" when none).
    [[nodiscard]] std::string CurrentAnimation(int track) const;
    /// Seconds into the track's current animation.
    [[nodiscard]] float TrackTime(int track) const;
    [[nodiscard]] bool HasAnimation(const std::string& name) const { return _durations.contains(name); }
    /// Uses animations built in code: name → duration in seconds.
    void SetAnimations(std::map<std::string, float> durations) { _durations = std::move(durations); }

    void Advance(float seconds);
    void Awake() override;
    void Update() override;

private:
    struct Entry {
        std::string Name;
        bool Loop = false;
        float Time = 0.0f;
        float Delay = 0.0f;
        bool Completed = false;
    };
    struct Track {
        Entry Current;
        std::vector<Entry> Queue;
    };
    std::map<std::string, float> _durations;
    std::map<int, Track> _tracks;
};

} // namespace Platform
