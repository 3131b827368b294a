/*
 * Keeps preferences in one JSON object in memory, read from disk on first use and written back
 * whole after every change. Getters and setters go through EnsureLoaded first, so a caller needs
 * no explicit load step. Each setter or delete ends in Save, which makes several changes in a row
 * cost one file write each.
 */
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"

namespace Platform {
namespace {
constexpr const char* PREFS_FILE = "prefs.json";
}

PlayerPrefs& PlayerPrefs::Current() {
    return Engine::Current()->Prefs();
}

void PlayerPrefs::EnsureLoaded() {
    if (_loaded) {
        return;
    }
    // Set before the file is touched, so a missing or unreadable file is tried once and its
    // warning logged once.
    _loaded = true;
    if (!_files->Exists(PREFS_FILE)) {
        return;
    }
    auto text = _files->ReadAllText(PREFS_FILE);
    // With exceptions off, bad JSON gives a discarded value, which is_object() rejects just as it
    // rejects the null used after a failed read.
    auto parsed = text ? nlohmann::json::parse(text.Value(), nullptr, false) : nlohmann::json();
    if (!text || !parsed.is_object()) {
        Log::Warning(std::string(PREFS_FILE) + " is unreadable; preferences start empty");
        return;
    }
    _values = std::move(parsed);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return _values.contains(key);
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    EnsureLoaded();
    auto it = _values.find(key);
    // A stored value of another type counts as absent: after SetFloat(key, 2.0f), GetInt(key, 7)
    // returns 7.
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    EnsureLoaded();
    auto it = _values.find(key);
    // is_number() also accepts integers, so a value stored by SetInt can be read as a float.
    return it != _values.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    EnsureLoaded();
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    _values[key] = value;
    Save();
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    _values[key] = value;
    Save();
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    _values[key] = value;
    Save();
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    _values.erase(key);
    Save();
}

void PlayerPrefs::DeleteAll() {
    // Marked as loaded without reading; otherwise EnsureLoaded inside Save would bring the old
    // file's values back.
    _loaded = true;
    _values = nlohmann::json::object();
    Save();
}

void PlayerPrefs::Save() {
    EnsureLoaded();
    // A failed write is only logged; the values stay in memory and the next Save writes them
    // again.
    if (Status saved = _files->WriteAllText(PREFS_FILE, _values.dump(1)); !saved) {
        Log::Error(saved.Error());
    }
}

} // namespace Platform
