#pragma once

#include "frame/AudioServiceData.h"
#include "frame/IAudioService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <map>
#include <string>
#include <vector>

namespace Platform {
class AudioMixer;
class AudioSource;
class GameObject;
} // namespace Platform

/// Names of the mixer's exposed volume parameters (decibels).
struct AudioServiceParams {
    static constexpr const char* MASTER_VOLUME_PARAM = "MasterVolume";
    static constexpr const char* MUSIC_VOLUME_PARAM = "MusicVolume";
    static constexpr const char* SFX_VOLUME_PARAM = "SFXVolume";
};

/// Music and sound effects through named sources that live for the whole run, with the music and
/// effects mutes of the settings. Lives in the services scene.
class AudioService final : public Platform::Component, public IAudioService {
public:
    static constexpr const char* AUDIO_OBJECT_NAME = "Audio Container";
    static constexpr const char* MUSIC_SOURCE_NAME = "Music";
    static constexpr const char* SFX_SOURCE_NAME = "SFX";
    /// Clips for sound entries the settings leave without any, and the mixer's snapshots.
    static constexpr const char* AUDIO_BANK = "config/AudioBank.json";

    /// The service of the services scene; null when there is none.
    static inline AudioService* Instance = nullptr;

    /// Registers and builds the container with the "Music" and "SFX" sources (sources 0 and 1).
    void Awake() override;
    void OnDestroy() override;

    Platform::AudioSource* NewSource(const std::string& name, bool isInGameSfx) override;
    /// The first living source of that name; a new one when there is none.
    Platform::AudioSource* GetSource(const std::string& name, bool isInGameSfx) override;
    /// Index of the source in creation order, or -1.
    int GetSourceId(Platform::AudioSource* source) override;

    void PlaySource(int id, const AudioServiceData& data, bool loop) override;
    void PlaySource(const std::string& name, const AudioServiceData& data, bool loop) override;
    void PlaySourceOnce(int id, const AudioServiceData& data) override;
    void PlaySourceOnce(const std::string& name, const AudioServiceData& data) override;
    void StopSource(const std::string& name) override;
    void StopSource(int id) override;

    void PlayMusic(const AudioServiceData& data, bool loop) override;
    void StopMusic() override;
    [[nodiscard]] bool IsMusicPlaying() const override;
    [[nodiscard]] float MusicVolume() const override;
    void SetMusicVolume(float volume) override;
    /// One-shot on the effects source, one frame later.
    void PlayFX(const AudioServiceData& data) override;
    /// One frame later, then delay real seconds, then PlayFX.
    void PlayFX(const AudioServiceData& data, float delay) override;

    [[nodiscard]] bool Mute() const override { return _mute; }
    void SetMute(bool mute) override;
    [[nodiscard]] bool MuteFX() const override;
    void SetMuteFX(bool mute) override;
    [[nodiscard]] bool MuteMusic() const override;
    void SetMuteMusic(bool mute) override;

    /// Sets an exposed mixer parameter, decibels.
    void SetFloatParam(const std::string& name, float val) override;
    /// Blends the mixer to a snapshot over time real seconds; nothing for an unknown snapshot.
    void SetActiveSnapshot(const std::string& name, float time) override;
    /// Destroys every source and forgets them.
    void Clear() override;

    /// The clip an entry plays next, following its playback rule; empty when it has none.
    std::string NextClip(const AudioServiceData& data);
    /// Number of sources created and not cleared.
    [[nodiscard]] int SourceCount() const { return static_cast<int>(_audioSources.size()); }

private:
    [[nodiscard]] Platform::AudioSource* SourceAt(int id) const;
    void Play(Platform::AudioSource* source, const AudioServiceData& data, bool loop);
    void PlayOnce(Platform::AudioSource* source, const AudioServiceData& data);
    Platform::Routine PlayFXRoutine(std::string clip, float volume, float delay);
    void PlayClipOnce(Platform::AudioSource* source, const std::string& clip, float volume);
    /// The entry's clip names: its own, else the bank's for the settings entry it is.
    [[nodiscard]] std::vector<std::string> ClipsOf(const AudioServiceData& data) const;
    void LoadBank();
    [[nodiscard]] static Platform::AudioMixer* Master();

    Platform::Ref<Platform::GameObject> _audioObject;
    std::vector<Platform::Ref<Platform::AudioSource>> _audioSources;
    std::vector<Platform::Ref<Platform::AudioSource>> _otherSfxSources;
    Platform::Ref<Platform::AudioSource> _musicSource;
    Platform::Ref<Platform::AudioSource> _sfxSource;
    bool _mute = false;
    /// Clip index each entry remembers between plays.
    std::map<const AudioServiceData*, int> _lastClips;
    /// Settings entry name to clip names, for entries authored without clips.
    std::map<std::string, std::vector<std::string>> _bankClips;
};
