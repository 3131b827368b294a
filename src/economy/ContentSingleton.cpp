/*
 * Keeps the three catalogue assets in static containers and answers lookups by scanning their
 * lists from the front. A lookup goes through the header's list accessor to the asset accessor,
 * which asks its container with Get. Use and Reset act on all three containers, so pointers and
 * references handed out earlier must not be kept across either call.
 */
#include "economy/ContentSingleton.h"

#include "frame/ConfigContainer.h"

#include <algorithm>
#include <cassert>

namespace {

// A function-local static is built on the first call, so the store does not depend on the order in
// which globals are initialised.
ConfigContainer<ContentTypesAsset>& TypesStore() {
    static auto store = ConfigContainer<ContentTypesAsset>::AtResource(ContentTypesAsset::PATH);
    return store;
}
ConfigContainer<ContentDataAsset>& DataStore() {
    static auto store = ConfigContainer<ContentDataAsset>::AtResource(ContentDataAsset::PATH);
    return store;
}
ConfigContainer<ContentLevelAsset>& LevelsStore() {
    static auto store = ConfigContainer<ContentLevelAsset>::AtResource(ContentLevelAsset::PATH);
    return store;
}

// The result points into the list itself rather than to a copy, and is nullptr when nothing
// matches.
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
    // With NDEBUG the assert is gone, and front() on an empty list is undefined, so the caller
    // must ensure there is a type.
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
            // The position is the rank: with three levels, the id of the last one gives 2.
            return static_cast<int>(i);
        }
    }
    return -1;
}

// All three are replaced together because items refer to types and levels by id, and those ids
// must resolve within the same catalogue.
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
