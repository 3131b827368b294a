#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/engine/EngineSystem.h"

#include <vector>

namespace Platform {

class AudioSource;

/// Opens the audio device (SDL's dummy driver headless) and keeps sources and the mixer running.
/// The device and the loaded clips stay for the whole process, so a new launch in it pays for
/// neither. Without any device the game stays silent and every source still keeps its time.
class AudioSystem final : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    /// The audio system of the running game, or null.
    static AudioSystem* Current();

    [[nodiscard]] bool HasDevice() const { return _device; }
    /// Closes the process's device and drops the clips; the next audio system opens it anew.
    static void CloseDevice();
    [[nodiscard]] AudioMixer& Mixer() { return _mixer; }

    void OnEndFrame() override;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    AudioMixer _mixer;
    std::vector<AudioSource*> _sources;
    bool _device = false;
    AudioSystem* _previous = nullptr;
};

} // namespace Platform
