#pragma once

#include <map>
#include <string>

namespace Platform {

/// Gains of the mixer groups in decibels, exposed parameters and timed snapshot blends. No device needed.
class AudioMixer {
public:
    static constexpr const char* MASTER_VOLUME = "MasterVolume";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SFX_VOLUME = "SFXVolume";
    static constexpr float SILENT_DB = -80.0f; ///< At or below this a group is silent.

    AudioMixer();

    /// Linear gain of a level in decibels (0 dB → 1; -80 dB or lower → 0).
    static float DbToLinear(float db);
    static float LinearToDb(float gain);

    /// Sets an exposed parameter in decibels; false for an unknown name. Stops a running transition of it.
    bool SetFloat(const std::string& name, float db);
    [[nodiscard]] float GetFloat(const std::string& name) const;
    /// Clears a parameter back to the active snapshot's value.
    void ClearFloat(const std::string& name);

    /// A named set of parameter values to blend to.
    void AddSnapshot(const std::string& name, std::map<std::string, float> values);
    /// Blends every parameter of the snapshot from its current value over seconds (0: at once).
    bool TransitionTo(const std::string& snapshot, float seconds);
    [[nodiscard]] const std::string& ActiveSnapshot() const { return _active; }
    /// Advances a running transition by real seconds.
    void Update(float seconds);

    /// Linear gain of a group ("Music", "SFX"; anything else gets the master gain only).
    [[nodiscard]] float GroupGain(const std::string& group) const;

private:
    struct Blend {
        float From = 0.0f;
        float To = 0.0f;
    };
    std::map<std::string, float> _values;
    std::map<std::string, std::map<std::string, float>> _snapshots;
    std::map<std::string, Blend> _blends;
    std::string _active = "Snapshot";
    float _duration = 0.0f;
    float _elapsed = 0.0f;
};

} // namespace Platform
