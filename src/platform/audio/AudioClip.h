#pragma once

#include "platform/engine/Result.h"

#include <memory>
#include <string>

struct Mix_Chunk;

namespace Platform {

/// A sound loaded into memory (WAV or OGG from data/sounds).
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// "coin" finds sounds/coin.wav or sounds/coin.ogg; loaded once. Needs an open audio device.
    [[nodiscard]] static Result<std::shared_ptr<AudioClip>> Load(const std::string& name);
    static void ClearCache();

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// Seconds.
    [[nodiscard]] float Length() const { return _length; }
    [[nodiscard]] Mix_Chunk* Chunk() const { return _chunk; }

private:
    AudioClip() = default;
    std::string _name;
    Mix_Chunk* _chunk = nullptr;
    float _length = 0.0f;
};

} // namespace Platform
