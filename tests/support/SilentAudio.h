/*
 * Answers the audio interface with empty bodies and fixed values, so code under test can call it
 * without any sound. Setters keep nothing: after SetMute(true), Mute() still answers false, and
 * the music volume stays 1. A fake derives from it and overrides just the calls it wants to
 * record.
 */
#pragma once

#include "frame/IAudioService.h"

#include <string>

namespace Testing {

/// An audio service that plays nothing; fakes override what they want to write down.
class SilentAudio : public IAudioService {
public:
    Platform::AudioSource* NewSource(const std::string&, bool) override { return nullptr; }
    void PlaySource(int, const AudioServiceData&, bool) override {}
    void PlaySource(const std::string&, const AudioServiceData&, bool) override {}
    void PlaySourceOnce(int, const AudioServiceData&) override {}
    void PlaySourceOnce(const std::string&, const AudioServiceData&) override {}
    void StopSource(const std::string&) override {}
    void StopSource(int) override {}
    void PlayMusic(const AudioServiceData&, bool) override {}
    void StopMusic() override {}
    void PlayFX(const AudioServiceData&) override {}
    // Goes through the virtual one-argument PlayFX and drops the float, so a fake that overrides
    // only that one hears of both kinds of call.
    void PlayFX(const AudioServiceData& data, float) override { PlayFX(data); }
    void SetFloatParam(const std::string&, float) override {}
    void SetActiveSnapshot(const std::string&, float) override {}
    [[nodiscard]] bool Mute() const override { return false; }
    void SetMute(bool) override {}
    [[nodiscard]] bool MuteFX() const override { return false; }
    void SetMuteFX(bool) override {}
    [[nodiscard]] bool MuteMusic() const override { return false; }
    void SetMuteMusic(bool) override {}
    [[nodiscard]] bool IsMusicPlaying() const override { return false; }
    void Clear() override {}
    // NewSource and GetSource hand out null, so there is no id to look up: -1 whatever is passed.
    int GetSourceId(Platform::AudioSource*) override { return -1; }
    [[nodiscard]] float MusicVolume() const override { return 1.0f; }
    void SetMusicVolume(float) override {}
    Platform::AudioSource* GetSource(const std::string&, bool) override { return nullptr; }
};

} // namespace Testing
