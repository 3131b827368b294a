#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace Platform {

namespace {
AudioSystem*& CurrentSystem() {
    static AudioSystem* current = nullptr;
    return current;
}
constexpr int CHANNELS = 32;
} // namespace

AudioSystem::AudioSystem() : _previous(CurrentSystem()) {
    CurrentSystem() = this;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio, playing silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no audio device, playing silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(CHANNELS);
    _device = true;
}

AudioSystem::~AudioSystem() {
    for (AudioSource* source : std::vector<AudioSource*>(_sources)) {
        source->Stop();
    }
    if (_device) {
        Mix_HaltChannel(-1);
        AudioClip::ClearCache();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    CurrentSystem() = _previous;
}

AudioSystem* AudioSystem::Current() {
    return CurrentSystem();
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) {
        _sources.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase(_sources, &source);
}

void AudioSystem::OnEndFrame() {
    const float seconds = Time::UnscaledDeltaTime();
    _mixer.Update(seconds);
    for (AudioSource* source : std::vector<AudioSource*>(_sources)) {
        source->Advance(seconds);
    }
}

} // namespace Platform
