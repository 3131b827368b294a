/*
 * Holds the level order as episodes and flattens it for lookups by position. LevelIndexes builds
 * the flat list on first use and GetLevelNumberByIndex searches it.
 */
#include "play/LevelsData.h"

#include <algorithm>

LevelsData LevelsData::Default(int levelSceneCount) {
    LevelsData data;
    auto& episode = data.OrderOfLevels.emplace_back();
    for (int scene = 0; scene < levelSceneCount; ++scene) {
        episode.push_back(scene);
    }
    return data;
}

// The kept list does not follow later changes to OrderOfLevels, so finish the order before the
// first call.
const std::vector<int>& LevelsData::LevelIndexes() const {
    if (!_levelIndexes) {
        _levelIndexes = GetLevelIndexes();
    }
    return *_levelIndexes;
}

std::vector<int> LevelsData::GetLevelIndexes() const {
    std::vector<int> indexes;
    for (const auto& episode : OrderOfLevels) {
        indexes.insert(indexes.end(), episode.begin(), episode.end());
    }
    return indexes;
}

// With episodes {3, 1} and {4} the flat list is 3, 1, 4, so scene 4 gives 2.
int LevelsData::GetLevelNumberByIndex(int index) const {
    const auto& indexes = LevelIndexes();
    const auto found = std::find(indexes.begin(), indexes.end(), index);
    return found == indexes.end() ? 1 : static_cast<int>(found - indexes.begin());
}

nlohmann::ordered_json LevelsData::ToJson() const {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const LevelEvent& event : OrderOfEvents) {
        // The type is written as its number, not its name.
        events.push_back(
            {{"Level", event.Level}, {"Type", static_cast<int>(event.Type)}, {"Value", event.Value}});
    }
    nlohmann::ordered_json json;
    json["OrderOfLevels"] = OrderOfLevels;
    json["OrderOfEvents"] = std::move(events);
    return json;
}
