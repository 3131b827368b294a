// Synthesises the game's sound effects and its background loop as WAV files.
#include "Synth.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

using Soundgen::Synth;

namespace {

// Equal temperament: each semitone multiplies the frequency by 2^(1/12), so 0 gives 440 Hz, 12
// gives 880 Hz and -21 about 130.8 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

Synth Jingle(const std::vector<int>& notes, float step, int wave, float tail) {
    Synth s(step * static_cast<float>(notes.size()) + tail);
    for (size_t i = 0; i < notes.size(); ++i) {
        const float at = step * static_cast<float>(i);
        // Earlier notes last 1.2 steps, so each overlaps the next by a fifth of a step and the
        // line has no gaps.
        const float length = i + 1 == notes.size() ? step + tail : step * 1.2f;
        s.Tone(at, length, Note(notes[i]), Note(notes[i]), 0.5f, 0.01f, wave);
        // A quieter layer one octave up, in the default wave whatever the main one is.
        s.Tone(at, length, Note(notes[i] + 12), Note(notes[i] + 12), 0.15f, 0.01f);
    }
    return s;
}

/// Eight bars of a light tune over a bass line; its length is a whole number of beats so it loops cleanly.
Synth MusicLoop() {
    const float beat = 0.3f;
    const std::vector<int> melody = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, 5,
                                     0, 3, 7,  3, 2, 5, 8,  5, 3, 7, 10, 7,  5,  3,  2, 3};
    const std::vector<int> bass = {-21, -21, -16, -16, -18, -18, -14, -14};
    // The melody alone sets the length: 32 notes of one beat make 9.6 s. Each bass note spans four
    // beats, so the bass list must stay a quarter as long as the melody.
    Synth s(beat * static_cast<float>(melody.size()));
    for (size_t i = 0; i < melody.size(); ++i) {
        s.Tone(beat * static_cast<float>(i), beat * 0.9f, Note(melody[i]), Note(melody[i]), 0.3f, 0.01f, 1);
    }
    for (size_t i = 0; i < bass.size(); ++i) {
        // The last bass note ends at beat 31.8 and the last melody note at 31.9, both before the
        // loop point at 32, so no note is cut there.
        s.Tone(beat * 4.0f * static_cast<float>(i), beat * 3.8f, Note(bass[i]), Note(bass[i]), 0.45f, 0.02f);
    }
    for (size_t i = 0; i < melody.size(); i += 2) {
        s.Noise(beat * static_cast<float>(i), 0.05f, 6000.0f, 3000.0f, 0.12f, 0.001f);
    }
    return s;
}

// Maps each output file name, without extension, to a function that builds a fresh sound. The
// table is built on the first call and lives until exit, so the returned reference stays valid.
const std::map<std::string, std::function<Synth()>>& Recipes() {
    static const std::map<std::string, std::function<Synth()>> recipes{
        {"swipe",
         [] {
             Synth s(0.25f);
             s.Noise(0, 0.25f, 800, 5000, 1.0f, 0.05f);
             return s;
         }},
        {"hit_soft",
         [] {
             Synth s(0.15f);
             s.Tone(0, 0.15f, 180, 90, 1.0f);
             s.Noise(0, 0.05f, 1200, 400, 0.3f);
             return s;
         }},
        {"hit_medium",
         [] {
             Synth s(0.2f);
             s.Tone(0, 0.2f, 150, 70, 1.0f);
             s.Noise(0, 0.08f, 2500, 600, 0.5f);
             return s;
         }},
        {"hit_hard",
         [] {
             Synth s(0.3f);
             s.Tone(0, 0.3f, 120, 45, 1.0f);
             s.Noise(0, 0.15f, 4000, 500, 0.8f);
             return s;
         }},
        {"fork_stick",
         [] {
             Synth s(0.4f);
             s.Noise(0, 0.08f, 3000, 1000, 0.6f);
             // Both tones end with the buffer, 0.02 + 0.38 = 0.4 s, and start a fifth apart (1980
             // / 1320 = 1.5).
             s.Tone(0.02f, 0.38f, 1320, 1300, 0.5f, 0.002f);
             s.Tone(0.02f, 0.38f, 1980, 1960, 0.25f, 0.002f);
             return s;
         }},
        {"coin",
         [] {
             Synth s(0.3f);
             s.Tone(0, 0.08f, Note(14), Note(14), 0.6f);
             s.Tone(0.07f, 0.23f, Note(19), Note(19), 0.6f);
             return s;
         }},
        {"key",
         [] {
             Synth s(0.5f);
             for (int i = 0; i < 3; ++i) {
                 // Steps up in fourths, semitones 7, 12 and 17; the last starts at 0.2 s and fills
                 // the buffer to 0.5 s.
                 s.Tone(0.1f * static_cast<float>(i), 0.3f, Note(7 + 5 * i), Note(7 + 5 * i), 0.5f, 0.003f);
             }
             return s;
         }},
        {"button",
         [] {
             Synth s(0.08f);
             s.Tone(0, 0.08f, 900, 600, 1.0f, 0.002f, 1);
             return s;
         }},
        {"bomb",
         [] {
             Synth s(1.0f);
             s.Noise(0, 1.0f, 2500, 80, 1.0f, 0.002f);
             // The tone stops at 0.6 s, leaving the darkening noise alone for the rest.
             s.Tone(0, 0.6f, 70, 30, 0.8f);
             return s;
         }},
        {"saw",
         [] {
             Synth s(0.6f);
             s.Tone(0, 0.6f, 220, 240, 0.5f, 0.02f, 2);
             s.Noise(0, 0.6f, 5000, 5000, 0.4f, 0.02f);
             return s;
         }},
        {"victory",
         [] {
             return Jingle({3, 7, 10, 15, 10, 15, 19}, 0.12f, 1, 0.6f);
         }},
        {"defeat",
         [] {
             return Jingle({7, 6, 5, 4, -5}, 0.2f, 1, 0.6f);
         }},
        {"music_loop", MusicLoop},
    };
    return recipes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // The error_code overload reports failure without throwing; the run goes on to the write check
    // below.
    std::filesystem::create_directories(folder, error);
    for (const auto& [name, recipe] : Recipes()) {
        Synth sound = recipe();
        // Gains in a recipe only set the balance between its layers, as the peak is rescaled here.
        // The loop is kept lower than the effects, and is picked by its key, so renaming that key
        // means changing this test too.
        sound.Normalise(name == "music_loop" ? 0.7f : 0.9f);
        // The first failed write ends the run; files already written, in name order, stay in the
        // folder.
        if (!sound.WriteWav(folder / (name + ".wav"))) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", (folder / (name + ".wav")).string().c_str());
            return 1;
        }
    }
    return 0;
}
