#include "economy/ContentSingleton.h"

#include "frame/ConfigContainer.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

namespace {

/// One asset, loaded from the current engine's data folder and loaded again when that changes.
template <typename T>
class LazyAsset {
public:
    const T& Get() {
        if (!_asset || NeedsReload()) {
            Load();
        }
        return *_asset;
    }
    void Set(T asset) {
        _asset = std::make_shared<T>(std::move(asset));
        _pinned = true;
    }
    void Reset() {
        _asset.reset();
        _pinned = false;
    }

private:
    [[nodiscard]] bool NeedsReload() const {
        const Platform::Engine* engine = Platform::Engine::Current();
        return !_pinned && engine != nullptr && engine->Settings().DataDir != _root;
    }

    void Load() {
        _pinned = false;
        _asset = std::make_shared<T>();
        Platform::Engine* engine = Platform::Engine::Current();
        if (engine == nullptr) {
            Debug::LogError(std::string(T::PATH) + ": no engine to load it from; the catalogue is empty");
            _root.clear();
            return;
        }
        _root = engine->Settings().DataDir;
        auto json = engine->Assets().LoadJson(T::PATH);
        if (!json) {
            // The catalogue has no fallback content: without the asset the shop has nothing to sell.
            Debug::LogError(std::string(T::PATH) + ": " + json.Error() + "; the catalogue is empty");
            return;
        }
        *_asset = ConfigFormat<T>::Read(*json.Value(), std::string(T::PATH) + ".json");
    }

    std::shared_ptr<T> _asset;
    std::filesystem::path _root;
    bool _pinned = false;
};

LazyAsset<ContentTypesAsset>& TypesStore() {
    static LazyAsset<ContentTypesAsset> store;
    return store;
}
LazyAsset<ContentDataAsset>& DataStore() {
    static LazyAsset<ContentDataAsset> store;
    return store;
}
LazyAsset<ContentLevelAsset>& LevelsStore() {
    static LazyAsset<ContentLevelAsset> store;
    return store;
}

template <typename T, typename Pred>
const T* First(const std::vector<T>& list, Pred pred) {
    const auto found = std::find_if(list.begin(), list.end(), pred);
    return found != list.end() ? &*found : nullptr;
}

} // namespace

const ContentTypesAsset& ContentSingleton::TypesAsset() {
    return TypesStore().Get();
}

const ContentDataAsset& ContentSingleton::DataAsset() {
    return DataStore().Get();
}

const ContentLevelAsset& ContentSingleton::LevelsAsset() {
    return LevelsStore().Get();
}

const ContentType& ContentSingleton::GetFirstContentType() {
    assert(!TypesList().empty() && "the catalogue has no content types");
    return TypesList().front();
}

const ContentType* ContentSingleton::GetContentTypeById(const std::string& id) {
    return First(TypesList(), [&](const ContentType& type) { return type.Id == id; });
}

const ContentData* ContentSingleton::GetContentDataById(const std::string& id) {
    return First(DataList(), [&](const ContentData& data) { return data.Id == id; });
}

const ContentData* ContentSingleton::GetFirstDataByType(const std::string& typeId) {
    return First(DataList(), [&](const ContentData& data) { return data.Type == typeId; });
}

const ContentData* ContentSingleton::GetFirstUnlockedDataByType(const std::string& typeId) {
    return First(DataList(), [&](const ContentData& data) { return data.Type == typeId && data.Unlocked; });
}

const ContentLevel* ContentSingleton::GetContentLevelById(const std::string& id) {
    return First(LevelsList(), [&](const ContentLevel& level) { return level.Id == id; });
}

const ContentLevel* ContentSingleton::GetContentLevelByName(const std::string& name) {
    return First(LevelsList(), [&](const ContentLevel& level) { return level.Name == name; });
}

int ContentSingleton::GetContentLevelIndexById(const std::string& id) {
    const std::vector<ContentLevel>& levels = LevelsList();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].Id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ContentSingleton::Use(ContentTypesAsset types, ContentDataAsset data, ContentLevelAsset levels) {
    TypesStore().Set(std::move(types));
    DataStore().Set(std::move(data));
    LevelsStore().Set(std::move(levels));
}

void ContentSingleton::Reset() {
    TypesStore().Reset();
    DataStore().Reset();
    LevelsStore().Reset();
}
