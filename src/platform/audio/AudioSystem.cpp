/*
 * Opens one audio device per process and runs the mixer and the registered sources each frame. The
 * first AudioSystem tries the device and later ones reuse the result, until CloseDevice resets it.
 * Systems nest: each remembers the one before it and restores it when destroyed, so they must be
 * destroyed in reverse order of creation.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SystemLog.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <string_view>

namespace Platform {

namespace {
AudioSystem*& CurrentSystem() {
    static AudioSystem* current = nullptr;
    return current;
}
constexpr int CHANNELS = 32;

/// The device of the process: opened by the first audio system, kept for the next ones.
struct SharedDevice {
    // Kept apart from Open so that a failed attempt is remembered too, and later systems neither
    // retry nor warn again.
    bool Tried = false;
    bool Open = false;
};
SharedDevice& ProcessDevice() {
    static SharedDevice device;
    return device;
}

bool OpenDevice() {
    SharedDevice& device = ProcessDevice();
    if (device.Tried) {
        return device.Open;
    }
    device.Tried = true;
    // The dummy driver opens no sound hardware, so ALSA is loaded only for other drivers or when
    // none is named.
    if (const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        driver == nullptr || std::string_view(driver) != "dummy") {
        SystemLog::RouteAlsa();
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio, playing silent: ") + SDL_GetError());
        return false;
    }
    // Stereo at 44100 Hz with a buffer of 1024 frames, which is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no audio device, playing silent: ") + Mix_GetError());
        // Undoes the successful init above, so a failed open leaves no audio subsystem running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // Caps the sounds that can play at once across all sources; beyond it Mix_PlayChannel finds no
    // free channel.
    Mix_AllocateChannels(CHANNELS);
    device.Open = true;
    return true;
}
} // namespace

AudioSystem::AudioSystem() : _previous(CurrentSystem()) {
    CurrentSystem() = this;
    _device = OpenDevice();
}

AudioSystem::~AudioSystem() {
    // Must run while this system is still the current one, because Stop asks the current system
    // whether a device is open before halting its channel.
    for (AudioSource* source : std::vector<AudioSource*>(_sources)) {
        source->Stop();
    }
    if (_device) {
        // The device stays open for the next launch in this process: closing it waits for the
        // mixing thread's next period.
        Mix_HaltChannel(-1);
    }
    CurrentSystem() = _previous;
}

void AudioSystem::CloseDevice() {
    SharedDevice& device = ProcessDevice();
    if (device.Open) {
        Mix_HaltChannel(-1);
        // Cached chunks are freed while SDL_mixer is still open, after the halt has stopped any
        // use of them.
        AudioClip::ClearCache();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Also clears a failed attempt, so the next system tries again.
    device = {};
}

AudioSystem* AudioSystem::Current() {
    return CurrentSystem();
}

void AudioSystem::Register(AudioSource& source) {
    // Both ways of playing register the source, and a second entry would advance its clock twice
    // per frame.
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) {
        _sources.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(_sources, &source);
}

void AudioSystem::OnEndFrame() {
    const float seconds = Time::UnscaledDeltaTime();
    // The mixer goes first so that sources send this frame's gains.
    _mixer.Update(seconds);
    // Walks a copy, so registering or unregistering during the calls cannot invalidate the loop.
    for (AudioSource* source : std::vector<AudioSource*>(_sources)) {
        source->Advance(seconds);
    }
}

} // namespace Platform
