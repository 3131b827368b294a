#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Soundgen {

// The game's mixer format (44.1 kHz, 16-bit stereo), so loading a sound copies it instead of
// resampling it.
constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;

/// Mono samples in -1..1 and the few operations the sound recipes are made of.
class Synth {
public:
    explicit Synth(float seconds);

    /// Adds a tone: frequency sweeps linearly from f0 to f1 Hz; an attack-decay envelope over its duration.
    void Tone(float start, float duration, float f0, float f1, float gain, float attack = 0.005f,
              int wave = 0);
    /// Adds noise, low-passed with a cutoff that sweeps from c0 to c1 Hz.
    void Noise(float start, float duration, float c0, float c1, float gain, float attack = 0.005f);
    /// Scales the whole sound so its peak sits at gain.
    void Normalise(float gain);
    /// Writes 16-bit PCM WAV, the same samples on every channel.
    [[nodiscard]] bool WriteWav(const std::filesystem::path& path) const;

    [[nodiscard]] const std::vector<float>& Samples() const { return _samples; }

private:
    std::vector<float> _samples;
    std::uint32_t _noise = 22222;
};

} // namespace Soundgen
