#pragma once

#include "frame/ConfigReader.h"
#include "frame/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

/// How a configuration asset is read from its file. Types with `static void ReadConfig(ConfigReader&, T&)`
/// are read field by field; types with `static Result<T> FromJson(const ordered_json&, const string& file)`
/// through that. Either way a failure is logged and the asset keeps its defaults.
template <typename T>
struct ConfigFormat {
    static T Read(const nlohmann::json& json, const std::string& file) {
        T value{};
        if constexpr (requires(ConfigReader & reader) { T::ReadConfig(reader, value); }) {
            if (!json.is_object()) {
                Debug::LogError(file + ": expected an object of settings, found " +
                                Platform::JsonTypeName(json) + "; using the defaults");
                return value;
            }
            ConfigReader reader(json, {file, ""});
            T::ReadConfig(reader, value);
            reader.ReportUnknownFields();
        } else {
            auto read = T::FromJson(nlohmann::ordered_json::parse(json.dump()), file);
            if (!read) {
                Debug::LogError(read.Error() + "; using the defaults");
                return value;
            }
            value = std::move(read).Value();
        }
        return value;
    }
};

/// A configuration asset loaded by name from the data folder's config/ on first use.
/// Containers of the same name share one loaded asset unless made with copy, which keeps a private copy.
template <typename T>
class ConfigContainer {
public:
    /// Stores the name ("GameSettings") and the copy switch; loads nothing yet.
    explicit ConfigContainer(std::string path, bool copy = false) : _path(std::move(path)), _copy(copy) {}

    /// A container of an asset stored elsewhere than config/, by its resource name under the data folder.
    static ConfigContainer AtResource(std::string resourceName) {
        ConfigContainer container(std::move(resourceName));
        container._folder.clear();
        return container;
    }

    /// The asset, loaded on first use and kept. A missing or broken file is logged and the defaults are used.
    T& Get() {
        if (!_config || NeedsReload()) {
            Load();
        }
        return *_config;
    }
    /// Replaces the stored asset; the next Get returns it.
    void Set(T config) {
        _config = std::make_shared<T>(std::move(config));
        _pinned = true;
    }
    /// Forgets the stored asset so the next Get loads again.
    void Reset() {
        _config.reset();
        _pinned = false;
    }
    [[nodiscard]] const std::string& Path() const { return _path; }
    /// Resource name of the file, under the data folder.
    [[nodiscard]] std::string ResourceName() const { return _folder + _path; }

private:
    /// An asset read from another engine's data folder is not this engine's asset.
    [[nodiscard]] bool NeedsReload() const {
        const Platform::Engine* engine = Platform::Engine::Current();
        return !_pinned && engine != nullptr && engine->Settings().DataDir != _root;
    }

    void Load() {
        _pinned = false;
        Platform::Engine* engine = Platform::Engine::Current();
        if (engine == nullptr) {
            Debug::LogError(ResourceName() + ": no engine to load it from; using the defaults");
            _config = std::make_shared<T>();
            _root.clear();
            return;
        }
        _root = engine->Settings().DataDir;
        std::shared_ptr<T> shared = Shared(engine->Assets());
        _config = _copy ? std::make_shared<T>(*shared) : shared;
    }

    /// The one asset of this name in the engine's data folder, read if nobody holds it.
    std::shared_ptr<T> Shared(Platform::Resources& resources) {
        const auto file = resources.Locate(ResourceName());
        const std::string key = file ? file->string() : (resources.Root() / ResourceName()).string();
        if (auto alive = SharedAssets()[key].lock()) {
            return alive;
        }
        auto asset = std::make_shared<T>(ReadFile(resources));
        SharedAssets()[key] = asset;
        return asset;
    }

    T ReadFile(Platform::Resources& resources) const {
        auto json = resources.LoadJson(ResourceName());
        if (!json) {
            Debug::LogError(ResourceName() + ": " + json.Error() + "; using the defaults");
            return T{};
        }
        const auto file = resources.Locate(ResourceName());
        const std::string name =
            file ? std::filesystem::relative(*file, resources.Root()).string() : ResourceName();
        return ConfigFormat<T>::Read(*json.Value(), name);
    }

    static std::map<std::string, std::weak_ptr<T>>& SharedAssets() {
        static std::map<std::string, std::weak_ptr<T>> assets;
        return assets;
    }

    std::string _folder = "config/";
    std::string _path;
    bool _copy = false;
    std::shared_ptr<T> _config;
    std::filesystem::path _root;
    bool _pinned = false;
};
