/*
 * Holds three volume parameters in decibels and turns them into linear gains per group.
 * TransitionTo sets up one blend for each known parameter of a snapshot, and Update moves the
 * values along until the time is up. SetFloat takes a parameter out of a running blend.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AudioMixer::AudioMixer() {
    // These are the only parameter names: SetFloat and TransitionTo add no others. The starting
    // values also become the default snapshot, so ClearFloat has something to return to.
    _values = {{MASTER_VOLUME, 0.0f}, {MUSIC_VOLUME, 0.0f}, {SFX_VOLUME, 0.0f}};
    _snapshots["Snapshot"] = _values;
}

float AudioMixer::DbToLinear(float db) {
    // Every 20 dB is a factor of 10, so -20 dB gives 0.1. The floor gives true silence instead of
    // a tiny gain.
    return db <= SILENT_DB ? 0.0f : std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float gain) {
    return gain <= 0.0f ? SILENT_DB : std::max(SILENT_DB, 20.0f * std::log10(gain));
}

bool AudioMixer::SetFloat(const std::string& name, float db) {
    auto it = _values.find(name);
    if (it == _values.end()) {
        return false;
    }
    it->second = db;
    // Without this the next Update would overwrite the value just set.
    _blends.erase(name);
    return true;
}

float AudioMixer::GetFloat(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? 0.0f : it->second;
}

void AudioMixer::ClearFloat(const std::string& name) {
    const auto& snapshot = _snapshots[_active];
    if (auto it = snapshot.find(name); it != snapshot.end()) {
        SetFloat(name, it->second);
    }
}

void AudioMixer::AddSnapshot(const std::string& name, std::map<std::string, float> values) {
    _snapshots[name] = std::move(values);
}

bool AudioMixer::TransitionTo(const std::string& snapshot, float seconds) {
    auto it = _snapshots.find(snapshot);
    if (it == _snapshots.end()) {
        return false;
    }
    _active = snapshot;
    _blends.clear();
    for (const auto& [name, target] : it->second) {
        if (_values.contains(name)) {
            // Starts from the present value, even in the middle of another blend, so the level
            // does not jump. Parameters missing from the snapshot keep their value.
            _blends[name] = {_values[name], target};
        }
    }
    _duration = std::max(0.0f, seconds);
    _elapsed = 0.0f;
    // Applies a transition of 0 seconds before returning, since t is then 1 at once.
    Update(0.0f);
    return true;
}

void AudioMixer::Update(float seconds) {
    if (_blends.empty()) {
        return;
    }
    _elapsed += seconds;
    const float t = _duration <= 0.0f ? 1.0f : std::min(1.0f, _elapsed / _duration);
    for (const auto& [name, blend] : _blends) {
        // Linear in decibels, not in gain: from -80 to 0 over 2 seconds, the value after 0.5
        // seconds is -60.
        _values[name] = blend.From + (blend.To - blend.From) * t;
    }
    if (t >= 1.0f) {
        _blends.clear();
    }
}

float AudioMixer::GroupGain(const std::string& group) const {
    float db = GetFloat(MASTER_VOLUME);
    if (group == "Music") {
        // Adding decibels multiplies gains. Master and music at -20 each give -40 dB, a gain of
        // 0.01.
        db += GetFloat(MUSIC_VOLUME);
    } else if (group == "SFX") {
        db += GetFloat(SFX_VOLUME);
    }
    return DbToLinear(db);
}

} // namespace Platform
