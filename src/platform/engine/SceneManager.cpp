/*
 * Owns the loaded scenes and the build list that maps a build index to a name and a file.
 * Asynchronous requests only join a queue; ProcessPending later carries them out in order and
 * completes their operations. LoadScene skips the queue and loads before it returns. Both ways
 * meet in LoadNow, which builds the scene's objects, and removal goes through UnloadNow, which
 * destroys them and picks a new active scene if needed. LoadBuildList must succeed before an index
 * can be loaded.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/ObjectLoader.h"
#include "platform/engine/Resources.h"

#include <algorithm>

namespace Platform {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() {
    // Unloading scenes uses Engine::Current() and its Lifecycle, so both must still be usable
    // while scenes remain here.
    UnloadAll();
}

Status SceneManager::LoadBuildList(const std::string& indexFile) {
    auto document = Engine::Current()->Assets().LoadJson(indexFile);
    if (!document) {
        return Status::Fail(document.Error());
    }
    const auto& scenes = (*document.Value())["scenes"];
    if (!scenes.is_array()) {
        return Status::Fail(indexFile + ": \"scenes\" must be an array");
    }
    // Collected aside, so a malformed entry leaves the previous build list in place.
    std::vector<SceneEntry> entries;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto& entry = scenes[i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("file") || !entry["file"].is_string()) {
            return Status::Fail(indexFile + ": scenes[" + std::to_string(i) +
                                "] needs a \"name\" and a \"file\"");
        }
        entries.push_back({entry["name"].get<std::string>(), entry["file"].get<std::string>()});
    }
    _buildList = std::move(entries);
    return {};
}

std::shared_ptr<AsyncOperation> SceneManager::FailedOperation(std::string error) {
    Log::Error(error);
    auto operation = std::make_shared<AsyncOperation>();
    // Done from the start, so a routine awaiting the operation wakes and finds the error instead
    // of waiting forever.
    operation->_done = true;
    operation->_error = std::move(error);
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    // Checked before queuing, because LoadNow indexes the build list without a check of its own.
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        return FailedOperation("scene " + std::to_string(buildIndex) + " is not in the scene list (" +
                               std::to_string(SceneCountInBuildSettings()) + " scenes)");
    }
    auto operation = std::make_shared<AsyncOperation>();
    _pending.push_back({true, buildIndex, nullptr, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (scene == nullptr || !scene->IsLoaded()) {
        return FailedOperation("cannot unload a scene that is not loaded");
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The scene may go away before its turn, so the queue holds a Ref, which ProcessPending tests
    // before use.
    _pending.push_back({false, scene->BuildIndex(), Ref<Scene>(scene), operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    // An index with no loaded scene gives null, which the other overload turns into a failed
    // operation.
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

Result<Scene*> SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        return Result<Scene*>::Fail("scene " + std::to_string(buildIndex) + " is not in the scene list");
    }
    return LoadNow(buildIndex);
}

Scene* SceneManager::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name, -1));
    // The first scene becomes active by itself; later ones need SetActiveScene.
    if (_active == nullptr) {
        _active = _scenes.back().get();
    }
    return _scenes.back().get();
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (scene == nullptr || !scene->IsLoaded()) {
        return false;
    }
    _active = scene;
    return true;
}

Scene* SceneManager::GetSceneAt(int index) const {
    return index >= 0 && index < SceneCount() ? _scenes[static_cast<size_t>(index)].get() : nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : _scenes) {
        // Run-time scenes all carry -1, so without the second test a search for -1 would return
        // one of them.
        if (scene->BuildIndex() == buildIndex && buildIndex >= 0) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->Name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Result<Scene*> SceneManager::LoadNow(int buildIndex) {
    const SceneEntry& entry = _buildList[static_cast<size_t>(buildIndex)];
    Resources& resources = Engine::Current()->Assets();
    auto document = resources.LoadJson(entry.File);
    if (!document) {
        return Result<Scene*>::Fail(document.Error());
    }
    // Filters run as a chain, each seeing the result of the one before. A change replaces this
    // pointer with a new document, so the cached JSON stays as it was read.
    std::shared_ptr<const nlohmann::json> source = document.Value();
    for (const DocumentFilter& filter : _documentFilters) {
        if (std::optional<nlohmann::json> changed = filter(buildIndex, *source)) {
            source = std::make_shared<const nlohmann::json>(std::move(*changed));
        }
    }
    auto scene = std::make_unique<Scene>(entry.Name, buildIndex);
    Scene* raw = scene.get();
    // Listed before its objects are built, so the scene can be found during loading and UnloadNow
    // can remove it after a failure.
    _scenes.push_back(std::move(scene));
    ObjectLoader loader(resources);
    if (Status loaded = loader.LoadScene(*source, entry.File, *raw); !loaded) {
        // Destroys whatever was built before the error, so a failed load leaves no partial scene
        // behind.
        UnloadNow(raw);
        return Result<Scene*>::Fail(loaded.Error());
    }
    if (_active == nullptr) {
        _active = raw;
    }
    // Iterates over a copy, because a listener that adds or removes listeners would invalidate
    // iterators of the real list.
    for (const LoadedListener& listener : std::vector<LoadedListener>(_loadedListeners)) {
        listener(*raw);
    }
    return raw;
}

void SceneManager::UnloadNow(Scene* scene) {
    // Cleared first, so code run by the destruction below cannot make this scene active or queue
    // another unload of it.
    scene->_loaded = false;
    Lifecycle& objects = Engine::Current()->Objects();
    // Ends only because destroying a root also takes it off this list; a change to
    // DestroyObjectNow must keep that.
    while (!scene->_roots.empty()) {
        objects.DestroyObjectNow(*scene->_roots.back());
    }
    auto it = std::find_if(_scenes.begin(), _scenes.end(),
                           [scene](const auto& held) { return held.get() == scene; });
    if (it != _scenes.end()) {
        // Destroys the Scene itself. From here on the pointer may only be compared, as below, not
        // followed.
        _scenes.erase(it);
    }
    if (_active == scene) {
        // The oldest remaining scene takes over, or none if this was the last.
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
    }
}

bool SceneManager::ProcessPending() {
    bool loadedScene = false;
    // Work queued while this runs (a loaded scene's Start queuing another load) waits a frame.
    auto pending = std::move(_pending);
    // A moved-from vector has unspecified content, so it is emptied explicitly before new work
    // arrives.
    _pending.clear();
    for (Pending& work : pending) {
        if (work.IsLoad) {
            auto loaded = LoadNow(work.BuildIndex);
            if (loaded) {
                loadedScene = true;
                work.Operation->_scene = loaded.Value();
            } else {
                // Here the operation is the only way back to the caller, so the failure is logged
                // as well as stored.
                Log::Error(loaded.Error());
                work.Operation->_error = loaded.Error();
            }
        } else if (Scene* scene = work.Target.Get(); scene != nullptr && scene->IsLoaded()) {
            UnloadNow(scene);
        } else {
            // Reached, for example, when the same scene was queued for unloading twice and the
            // first request has run.
            work.Operation->_error = "scene was already unloaded";
        }
        // Set after the scene or error is stored, and for failures too, so whoever sees the
        // operation done finds its outcome in place.
        work.Operation->_done = true;
    }
    // True if at least one load succeeded; unloads and failed loads do not count.
    return loadedScene;
}

void SceneManager::UnloadAll() {
    // Newest first; each UnloadNow removes its scene from the list, which ends the loop.
    while (!_scenes.empty()) {
        UnloadNow(_scenes.back().get());
    }
    // Cleared after the loop, so requests queued by objects during their destruction are dropped
    // too.
    _pending.clear();
}

} // namespace Platform
