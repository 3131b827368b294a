#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Platform {

class PersistentData;

/// A small key-value store kept in "prefs.json" of the persistent-data folder.
class PlayerPrefs {
public:
    explicit PlayerPrefs(PersistentData& files) : _files(&files) {}

    static PlayerPrefs& Current();

    [[nodiscard]] bool HasKey(const std::string& key);
    [[nodiscard]] int GetInt(const std::string& key, int fallback = 0);
    [[nodiscard]] float GetFloat(const std::string& key, float fallback = 0.0f);
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& fallback = "");
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the store to disk (setters save too).
    void Save();

private:
    void EnsureLoaded();
    PersistentData* _files;
    nlohmann::json _values = nlohmann::json::object();
    bool _loaded = false;
};

} // namespace Platform
