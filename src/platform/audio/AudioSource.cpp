/*
 * Plays one main clip and overlapping one-shots on SDL_mixer channels while keeping its own clock
 * for each. Play and PlayOneShot register the source with the current AudioSystem, whose frame
 * call to Advance moves the clocks, drops what has ended and sends volumes to the channels. The
 * state comes from these clocks and not from asking the device, and device calls are skipped when
 * none is open. Disabling or destroying the source unregisters it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"

#include <SDL_mixer.h>
#include <algorithm>

namespace Platform {

namespace {
int ToMixVolume(float volume) {
    // Adds 0.5 to round to the nearest step. The clamp is needed because a group gain above 0 dB
    // can push the product past 1.
    return std::clamp(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}
bool AudioDeviceOpen() {
    return AudioSystem::Current() != nullptr && AudioSystem::Current()->HasDevice();
}
} // namespace

float AudioSource::EffectiveVolume() const {
    if (Mute) {
        return 0.0f;
    }
    const float gain =
        AudioSystem::Current() != nullptr ? AudioSystem::Current()->Mixer().GroupGain(Group) : 1.0f;
    return std::clamp(Volume, 0.0f, 1.0f) * gain;
}

void AudioSource::ApplyVolume(int channel, float scale) const {
    // SDL_mixer takes channel -1 to mean all channels, so a source without one must not reach
    // Mix_Volume.
    if (channel >= 0 && AudioDeviceOpen()) {
        Mix_Volume(channel, ToMixVolume(EffectiveVolume() * scale));
    }
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Stops before letting go of the old clip, as this may be its last owner and its chunk must
    // not be freed while playing.
    Stop();
    _clip = std::move(clip);
    Clip = _clip ? _clip->Name() : "";
}

void AudioSource::Play() {
    // Changing the Clip name takes effect at the next Play, which notices that the loaded clip has
    // another name.
    if (!_clip || _clip->Name() != Clip) {
        if (Clip.empty()) {
            return;
        }
        // Silent runs still keep the source's state so game logic behaves the same; the missing
        // device was said once when the audio system started.
        if (AudioDeviceOpen()) {
            auto loaded = AudioClip::Load(Clip);
            if (!loaded) {
                Log::Warning(loaded.Error());
            } else {
                _clip = loaded.Value();
            }
        }
    }
    // Playing again restarts from the beginning and gives up the old channel first, so the clip
    // does not overlap itself.
    Stop();
    _playing = true;
    _time = 0.0f;
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Register(*this);
    }
    if (_clip && AudioDeviceOpen()) {
        // The first -1 asks for a free channel, the second for endless looping. If all are busy
        // the result is -1, and the source counts as playing without sound.
        _channel = Mix_PlayChannel(-1, _clip->Chunk(), Loop ? -1 : 0);
        // A channel keeps the volume of its last use, so it is set right away and not left to the
        // next Advance.
        ApplyVolume(_channel, 1.0f);
    }
}

void AudioSource::Stop() {
    if (_channel >= 0 && AudioDeviceOpen()) {
        Mix_HaltChannel(_channel);
    }
    // Forgets the channel, because SDL_mixer may hand it to another source that later volume
    // changes must not touch. One-shots carry on.
    _channel = -1;
    _playing = false;
    _time = 0.0f;
}

void AudioSource::PlayOneShot(const std::string& clip, float volumeScale) {
    // Loading by name needs an open device, so this overload ends here without one.
    if (!AudioDeviceOpen()) {
        return;
    }
    auto loaded = AudioClip::Load(clip);
    if (!loaded) {
        Log::Warning(loaded.Error());
        return;
    }
    PlayOneShot(loaded.Value(), volumeScale);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Register(*this);
    }
    OneShot shot{-1, clip->Length(), volumeScale};
    if (AudioDeviceOpen()) {
        shot.Channel = Mix_PlayChannel(-1, clip->Chunk(), 0);
        ApplyVolume(shot.Channel, volumeScale);
    }
    _oneShots.push_back(shot);
}

void AudioSource::Advance(float seconds) {
    if (_playing) {
        _time += seconds;
        const float length = _clip ? _clip->Length() : 0.0f;
        // The length test keeps the loop below from running forever on a clip of length 0. With a
        // length of 2, a time of 2.2 wraps to about 0.2.
        if (Loop && length > 0.0f) {
            while (_time >= length) {
                _time -= length;
            }
        } else if (_time >= length) {
            Stop();
        }
        // Sent on each call so that changes to Volume, Mute or the mixer reach a clip already
        // playing. After Stop the channel is -1 and this does nothing.
        ApplyVolume(_channel, 1.0f);
    }
    for (OneShot& shot : _oneShots) {
        shot.Remaining -= seconds;
        ApplyVolume(shot.Channel, shot.Scale);
    }
    std::erase_if(_oneShots, [](const OneShot& shot) { return shot.Remaining <= 0.0f; });
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
    // The channels must be halted before the list is cleared, since it holds their only record.
    for (const OneShot& shot : _oneShots) {
        if (shot.Channel >= 0 && AudioDeviceOpen()) {
            Mix_HaltChannel(shot.Channel);
        }
    }
    _oneShots.clear();
    if (AudioSystem* system = AudioSystem::Current()) {
        system->Unregister(*this);
    }
}

void AudioSource::OnDestroy() {
    if (AudioSystem* system = AudioSystem::Current()) {
        // The system keeps a plain pointer, which must not outlive the source. Unregistering twice
        // does no harm.
        system->Unregister(*this);
    }
}

REFLECT_COMPONENT(AudioSource) {
    type.Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Loop", &AudioSource::Loop)
        .Field("Mute", &AudioSource::Mute)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Field("Group", &AudioSource::Group)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

} // namespace Platform
