#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Result.h"
#include "platform/engine/Scene.h"

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// One entry of the build-ordered scene list.
struct SceneEntry {
    std::string Name;
    std::string File; ///< Path under the data folder, e.g. "scenes/Level 001.json".
};

/// The scene list, the loaded scenes and their additive loading and unloading.
class SceneManager {
public:
    using LoadedListener = std::function<void(Scene&)>;
    /// Sees a scene file before its objects are built; returns a changed copy, or nothing to build
    /// the file as it stands.
    using DocumentFilter =
        std::function<std::optional<nlohmann::json>(int buildIndex, const nlohmann::json&)>;

    SceneManager();
    ~SceneManager();

    /// Reads the build list from a JSON index: {"scenes": [{"name": ..., "file": ...}, ...]}.
    Status LoadBuildList(const std::string& indexFile);
    void SetBuildList(std::vector<SceneEntry> entries) { _buildList = std::move(entries); }
    [[nodiscard]] const std::vector<SceneEntry>& BuildList() const { return _buildList; }
    [[nodiscard]] int SceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }

    /// Queues an additive load; the work runs at the start of the next frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    /// Queues the unload of a loaded scene; its objects are destroyed at the start of the next frame.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    /// Loads at once (launch and tests); fails like the asynchronous load.
    Result<Scene*> LoadScene(int buildIndex);
    /// An empty scene made at run time, loaded at once.
    Scene* CreateScene(const std::string& name);

    [[nodiscard]] Scene* GetActiveScene() const { return _active; }
    bool SetActiveScene(Scene* scene);
    /// Number of loaded scenes.
    [[nodiscard]] int SceneCount() const { return static_cast<int>(_scenes.size()); }
    [[nodiscard]] Scene* GetSceneAt(int index) const;
    [[nodiscard]] Scene* GetSceneByBuildIndex(int buildIndex) const;
    [[nodiscard]] Scene* GetSceneByName(std::string_view name) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Scene>>& Scenes() const { return _scenes; }

    /// Called after each scene has loaded and every object in it has started.
    void AddLoadedListener(LoadedListener listener) { _loadedListeners.push_back(std::move(listener)); }
    /// Called for each scene file before its objects are built, in the order added.
    void AddDocumentFilter(DocumentFilter filter) { _documentFilters.push_back(std::move(filter)); }

    /// Every component of type T in every loaded scene.
    template <typename T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const auto& scene : _scenes) {
            for (T* found : scene->FindObjectsOfType<T>(includeInactive)) {
                result.push_back(found);
            }
        }
        return result;
    }
    template <typename T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& scene : _scenes) {
            for (GameObject* root : scene->RootGameObjects()) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    /// Runs queued loads and unloads; the engine calls it once per frame. True when a scene was loaded.
    bool ProcessPending();
    /// Destroys every scene (engine shutdown).
    void UnloadAll();

private:
    struct Pending {
        bool IsLoad = true;
        int BuildIndex = -1;
        Ref<Scene> Target;
        std::shared_ptr<AsyncOperation> Operation;
    };
    Result<Scene*> LoadNow(int buildIndex);
    void UnloadNow(Scene* scene);
    static std::shared_ptr<AsyncOperation> FailedOperation(std::string error);

    std::vector<SceneEntry> _buildList;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::deque<Pending> _pending;
    std::vector<LoadedListener> _loadedListeners;
    std::vector<DocumentFilter> _documentFilters;
    Scene* _active = nullptr;
};

} // namespace Platform
