#pragma once

#include "play/LevelEvent.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

/// The level order, grouped into episodes, and the events announced at given levels.
struct LevelsData {
    std::vector<std::vector<int>> OrderOfLevels; ///< Episodes in play order; level scene numbers (0-based).
    std::vector<LevelEvent> OrderOfEvents;       ///< In any order; empty when the text had none.

    /// One episode holding every level scene once, in scene-list order, and no events.
    static LevelsData Default(int levelSceneCount);

    /// All episodes' scene numbers end to end, built once and kept.
    [[nodiscard]] const std::vector<int>& LevelIndexes() const;
    /// The same, built anew on each call.
    [[nodiscard]] std::vector<int> GetLevelIndexes() const;
    /// Position (0-based) of the first occurrence of a scene number in the order; 1 when it is absent.
    [[nodiscard]] int GetLevelNumberByIndex(int index) const;

    /// The record as JSON, members in declaration order (for logs).
    [[nodiscard]] nlohmann::ordered_json ToJson() const;

private:
    mutable std::optional<std::vector<int>> _levelIndexes;
};
