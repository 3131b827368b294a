/*
 * Mixes tones and filtered noise into one buffer of float samples and writes it as a 16-bit PCM
 * WAV file. Tone and Noise add to what is already there, so layers may overlap. Normalise rescales
 * the whole mix and therefore belongs after the last layer and before WriteWav, which clips
 * whatever is still out of range. The noise state carries on from one Noise call to the next, so
 * the order of calls affects the sound.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Soundgen {

namespace {
constexpr float TWO_PI = 6.28318530718f;

// Rises in a straight line during the attack, then falls as a square to zero at the end. With a
// duration of 0.5 and an attack of 0.1, t = 0.3 is halfway down and gives 0.25. An attack of zero
// skips the division.
float Envelope(float t, float duration, float attack) {
    if (t < attack) {
        return t / attack;
    }
    const float rest = std::max(1e-4f, duration - attack);
    return std::pow(std::max(0.0f, 1.0f - (t - attack) / rest), 2.0f);
}

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 is written as
// 34, 12.
void Write16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void Write32(std::ofstream& out, std::uint32_t v) {
    Write16(out, static_cast<std::uint16_t>(v & 0xffff));
    Write16(out, static_cast<std::uint16_t>(v >> 16));
}
} // namespace

Synth::Synth(float seconds) : _samples(static_cast<size_t>(seconds * SAMPLE_RATE), 0.0f) {}

void Synth::Tone(float start, float duration, float f0, float f1, float gain, float attack, int wave) {
    float phase = 0.0f;
    const auto first = static_cast<size_t>(start * SAMPLE_RATE);
    const auto count = static_cast<size_t>(duration * SAMPLE_RATE);
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float f = f0 + (f1 - f0) * (t / duration);
        // Adding up the phase step by step keeps the wave continuous while the frequency glides
        // from f0 to f1.
        phase += TWO_PI * f / SAMPLE_RATE;
        float s = std::sin(phase);
        if (wave == 1) {
            s = s >= 0.0f ? 0.6f : -0.6f; // square, softer
        } else if (wave == 2) {
            // Runs from -1 to 1 once per turn: a quarter turn gives 0.5, three quarters give -0.5.
            s = 2.0f * (phase / TWO_PI - std::floor(phase / TWO_PI + 0.5f)); // saw
        }
        _samples[first + i] += s * gain * Envelope(t, duration, attack);
    }
}

void Synth::Noise(float start, float duration, float c0, float c1, float gain, float attack) {
    float low = 0.0f;
    const auto first = static_cast<size_t>(start * SAMPLE_RATE);
    const auto count = static_cast<size_t>(duration * SAMPLE_RATE);
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        _noise = _noise * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are spread over -1 to 1.
        const float white = static_cast<float>(_noise >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        const float cutoff = c0 + (c1 - c0) * (t / duration);
        // Share of the gap to the new value that the low-pass filter closes per sample. Capped at
        // 1, where the noise passes unfiltered; more would overshoot.
        const float a = std::min(1.0f, TWO_PI * cutoff / SAMPLE_RATE);
        low += (white - low) * a;
        _samples[first + i] += low * gain * Envelope(t, duration, attack);
    }
}

void Synth::Normalise(float gain) {
    float peak = 0.0f;
    for (float s : _samples) {
        peak = std::max(peak, std::abs(s));
    }
    // A silent buffer stays as it is instead of being divided by zero.
    if (peak > 0.0f) {
        for (float& s : _samples) {
            s *= gain / peak;
        }
    }
}

bool Synth::WriteWav(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        return false;
    }
    const auto bytes = static_cast<std::uint32_t>(_samples.size() * 2 * CHANNELS);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 4 for the form name, 24 for the format chunk and
    // 8 for the data header make 36.
    Write32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Write32(out, 16);
    Write16(out, 1); // PCM
    Write16(out, CHANNELS);
    Write32(out, SAMPLE_RATE);
    Write32(out, SAMPLE_RATE * 2 * CHANNELS);
    Write16(out, 2 * CHANNELS);
    Write16(out, 16);
    out.write("data", 4);
    Write32(out, bytes);
    for (float s : _samples) {
        // Clamping comes before the cast, since a float outside the 16-bit range has no defined
        // conversion.
        const auto sample =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        for (int channel = 0; channel < CHANNELS; ++channel) {
            Write16(out, sample);
        }
    }
    return static_cast<bool>(out);
}

} // namespace Soundgen
