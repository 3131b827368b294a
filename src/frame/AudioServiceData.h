#pragma once

#include "frame/ConfigReader.h"

#include <array>
#include <string_view>
#include <vector>

/// One sound of the game configuration: its clip variants, volume and how the next clip is chosen.
struct AudioServiceData {
    /// How the next clip is chosen.
    enum class PlaybackMethod { Default = 0, OneAfterAnother = 1, DontRepeatLastClip = 2 };

    bool enabled = true;                    ///< When false, playing the entry does nothing.
    float volume = 1.0f;                    ///< Playback volume, 0..1.
    std::vector<Platform::AssetPath> clips; ///< Sound files under the data folder ("sounds/coin.wav").
    PlaybackMethod Playback = PlaybackMethod::Default;
    int _lastClip = 0; ///< Index remembered between plays; not authored.

    /// Reads the authored fields; a volume outside 0..1 keeps the default.
    static void ReadConfig(ConfigReader& reader, AudioServiceData& data) {
        reader.Read("enabled", data.enabled);
        float volume = data.volume;
        reader.Read("volume", volume);
        if (volume < 0.0f || volume > 1.0f) {
            reader.Reject("volume", "a volume must be between 0 and 1");
        } else {
            data.volume = volume;
        }
        reader.Read("clips", data.clips);
        reader.Read("Playback", data.Playback);
    }
};

template <>
struct ConfigEnumNames<AudioServiceData::PlaybackMethod> {
    static std::span<const std::string_view> Names() {
        static constexpr std::array<std::string_view, 3> names = {"Default", "OneAfterAnother",
                                                                  "DontRepeatLastClip"};
        return names;
    }
};
