/*
 * Lets game code start, stop and mute sounds without knowing the class that plays them. A source
 * is addressed by name or by integer id, and GetSourceId leads from a source pointer to the id
 * form. Music and one-off effects have their own calls, which take only the sound data and no
 * source.
 */
#pragma once

#include <string>

// Declared only, since the interface passes it by reference; code that builds or reads one must
// include frame/AudioServiceData.h itself.
struct AudioServiceData;
namespace Platform {
class AudioSource;
}

/// Music and sound effects through named sources that live for the whole run.
class IAudioService {
public:
    // Virtual so that deleting an implementation through this interface runs its own destructor.
    virtual ~IAudioService() = default;

    virtual Platform::AudioSource* NewSource(const std::string& name, bool isInGameSfx) = 0;
    virtual void PlaySource(int id, const AudioServiceData& data, bool loop) = 0;
    virtual void PlaySource(const std::string& name, const AudioServiceData& data, bool loop) = 0;
    virtual void PlaySourceOnce(int id, const AudioServiceData& data) = 0;
    virtual void PlaySourceOnce(const std::string& name, const AudioServiceData& data) = 0;
    virtual void StopSource(const std::string& name) = 0;
    virtual void StopSource(int id) = 0;
    virtual void PlayMusic(const AudioServiceData& data, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PlayFX(const AudioServiceData& data) = 0;
    /// Plays after delay seconds.
    virtual void PlayFX(const AudioServiceData& data, float delay) = 0;
    virtual void SetFloatParam(const std::string& name, float val) = 0;
    /// Blends to the mixer snapshot over time seconds.
    virtual void SetActiveSnapshot(const std::string& name, float time) = 0;
    [[nodiscard]] virtual bool Mute() const = 0;
    virtual void SetMute(bool mute) = 0;
    [[nodiscard]] virtual bool MuteFX() const = 0;
    virtual void SetMuteFX(bool mute) = 0;
    [[nodiscard]] virtual bool MuteMusic() const = 0;
    virtual void SetMuteMusic(bool mute) = 0;
    [[nodiscard]] virtual bool IsMusicPlaying() const = 0;
    virtual void Clear() = 0;
    virtual int GetSourceId(Platform::AudioSource* source) = 0;
    /// Music volume, 0..1.
    [[nodiscard]] virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual Platform::AudioSource* GetSource(const std::string& name, bool isInGameSfx) = 0;
};
