#pragma once

#include "economy/ContentAssets.h"

#include <memory>
#include <span>
#include <string>

/// The content catalogue: types, items and levels, each loaded from its asset on first use and
/// never changed at run time. Lookups return the first match in authoring order.
class ContentSingleton {
public:
    [[nodiscard]] static const ContentTypesAsset& TypesAsset();
    [[nodiscard]] static const ContentDataAsset& DataAsset();
    [[nodiscard]] static const ContentLevelAsset& LevelsAsset();

    [[nodiscard]] static std::span<const ContentType> Types() { return TypesList(); }
    [[nodiscard]] static std::span<const ContentData> Data() { return DataList(); }
    [[nodiscard]] static std::span<const ContentLevel> Levels() { return LevelsList(); }
    [[nodiscard]] static const std::vector<ContentType>& TypesList() { return TypesAsset().Types; }
    [[nodiscard]] static const std::vector<ContentData>& DataList() { return DataAsset().Data; }
    [[nodiscard]] static const std::vector<ContentLevel>& LevelsList() { return LevelsAsset().Levels; }

    /// The first type; the types list must not be empty.
    [[nodiscard]] static const ContentType& GetFirstContentType();
    [[nodiscard]] static const ContentType* GetContentTypeById(const std::string& id);
    [[nodiscard]] static const ContentData* GetContentDataById(const std::string& id);
    [[nodiscard]] static const ContentData* GetFirstDataByType(const std::string& typeId);
    /// The first item of the type whose catalogue flag says owned from the start; what the player
    /// has unlocked since does not count.
    [[nodiscard]] static const ContentData* GetFirstUnlockedDataByType(const std::string& typeId);
    [[nodiscard]] static const ContentLevel* GetContentLevelById(const std::string& id);
    [[nodiscard]] static const ContentLevel* GetContentLevelByName(const std::string& name);
    /// Rank of the level (its place in the list), or -1.
    [[nodiscard]] static int GetContentLevelIndexById(const std::string& id);

    /// Uses these assets instead of the data folder's (tests build small catalogues).
    static void Use(ContentTypesAsset types, ContentDataAsset data, ContentLevelAsset levels);
    /// Forgets the loaded or given assets; the next access loads from the data folder again.
    static void Reset();
};
