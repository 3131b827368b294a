#pragma once

#include "economy/ContentData.h"
#include "economy/ContentId.h"

#include <nlohmann/json.hpp>
#include <vector>

/// Gives every element whose identifier equals the one just before it a new identifier (entries
/// duplicated while authoring); duplicates further apart are left as they are.
template <typename T>
void RepairAdjacentIds(std::vector<T>& list) {
    for (size_t i = 1; i < list.size(); ++i) {
        if (list[i].Id == list[i - 1].Id) {
            list[i].Id = ContentId::New();
        }
    }
}

/// The content types, in authoring order ("ContentTypes/Content Types").
struct ContentTypesAsset {
    static constexpr const char* PATH = "ContentTypes/Content Types";
    std::vector<ContentType> Types;

    static void ReadConfig(ConfigReader& reader, ContentTypesAsset& asset) {
        reader.Read("Types", asset.Types);
    }
    /// The written form, after the identifiers have been repaired.
    [[nodiscard]] nlohmann::ordered_json Write();
};

/// The content items, in authoring order ("ContentTypes/Content Data").
struct ContentDataAsset {
    static constexpr const char* PATH = "ContentTypes/Content Data";
    std::vector<ContentData> Data;

    static void ReadConfig(ConfigReader& reader, ContentDataAsset& asset) { reader.Read("Data", asset.Data); }
    /// The written form, after the identifiers have been repaired.
    [[nodiscard]] nlohmann::ordered_json Write();
};

/// The content levels, lowest rank first ("ContentTypes/Content Levels").
struct ContentLevelAsset {
    static constexpr const char* PATH = "ContentTypes/Content Levels";
    std::vector<ContentLevel> Levels;

    static void ReadConfig(ConfigReader& reader, ContentLevelAsset& asset) {
        reader.Read("Levels", asset.Levels);
    }
    /// The written form, after the identifiers have been repaired.
    [[nodiscard]] nlohmann::ordered_json Write();
};
