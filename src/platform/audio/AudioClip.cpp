/*
 * Loads sounds through SDL_mixer and shares them by name. Load looks in the cache, then finds the
 * file, decodes it and works out its length from the open device's format. A clip owns its chunk
 * and frees it when the last shared pointer goes.
 */
#include "platform/audio/AudioClip.h"

#include "platform/engine/Resources.h"

#include <SDL_mixer.h>
#include <map>

namespace Platform {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    // Allocated and never deleted, so no clip destructor calls into SDL_mixer during static
    // destruction at process exit.
    static auto* cache = new std::map<std::string, std::shared_ptr<AudioClip>>();
    return *cache;
}
} // namespace

AudioClip::~AudioClip() {
    if (_chunk != nullptr) {
        Mix_FreeChunk(_chunk);
    }
}

void AudioClip::ClearCache() {
    // Drops only the cache's share; a clip still held elsewhere lives on.
    Cache().clear();
}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::string& name) {
    using R = Result<std::shared_ptr<AudioClip>>;
    // Tested before the device, so a cached clip is returned even when no device is open. Failures
    // are not cached, and a later call tries again.
    if (auto it = Cache().find(name); it != Cache().end()) {
        return it->second;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        return R::Fail("sound \"" + name + "\": no audio device is open");
    }
    std::optional<std::filesystem::path> path;
    // The bare name comes first, so a name that already has its extension is found too.
    for (const char* extension : {"", ".wav", ".ogg"}) {
        if ((path = Resources::Current().Locate("sounds/" + name + extension))) {
            break;
        }
    }
    if (!path) {
        return R::Fail("sound \"" + name + "\" not found in sounds/");
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path->string().c_str());
    if (chunk == nullptr) {
        return R::Fail("sound \"" + name + "\": " + Mix_GetError());
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = name;
    clip->_chunk = chunk;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    // Mix_LoadWAV converts the samples to the device format, so that format gives the bytes per
    // second. At 44100 Hz, 2 channels and 16 bits it is 176400, and a chunk of 88200 bytes lasts
    // 0.5 seconds.
    clip->_length =
        static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytesPerSample);
    Cache()[name] = clip;
    return clip;
}

} // namespace Platform
