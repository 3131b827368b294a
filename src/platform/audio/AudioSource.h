#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

/// Plays clips from its object: one main clip (play, stop, loop) and any number of one-shots.
/// Playback time runs on real time, so slow motion does not stretch sounds.
class AudioSource final : public Component {
public:
    std::string Clip;    ///< Name of the main clip ("music_loop"); loaded on first play.
    float Volume = 1.0f; ///< 0..1.
    bool Loop = false;
    bool Mute = false;
    bool PlayOnAwake = false;
    std::string Group = "SFX"; ///< Mixer group: "Music" or "SFX".

    void Play();
    void Stop();
    /// Plays a clip once over whatever else plays, at Volume times volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
    void SetClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] const std::shared_ptr<AudioClip>& LoadedClip() const { return _clip; }

    /// True while the main clip plays (a looping clip plays until stopped).
    [[nodiscard]] bool IsPlaying() const { return _playing; }
    /// Seconds into the main clip.
    [[nodiscard]] float PlaybackTime() const { return _time; }
    /// The volume sent to the device for the main clip: Volume × group gain, 0 when muted.
    [[nodiscard]] float EffectiveVolume() const;
    /// Device channel of the main clip, or -1 (none, or no device).
    [[nodiscard]] int Channel() const { return _channel; }
    [[nodiscard]] int OneShotCount() const { return static_cast<int>(_oneShots.size()); }

    /// Called by the audio system each frame with real seconds.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        int Channel = -1;
        float Remaining = 0.0f;
        float Scale = 1.0f;
    };
    void ApplyVolume(int channel, float scale) const;

    std::shared_ptr<AudioClip> _clip;
    bool _playing = false;
    float _time = 0.0f;
    int _channel = -1;
    std::vector<OneShot> _oneShots;
};

} // namespace Platform
