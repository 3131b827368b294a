#pragma once

class LevelsService;

/// Where the current level sits in its episode; refilled for every level.
struct EpisodeInfo {
    int EpisodeLevel = 0;  ///< Level number of the episode's first level.
    int EpisodeIndex = 0;  ///< 0-based episode counted over the whole play, repeats included.
    int EpisodeLength = 0; ///< Levels in the episode; -1 when levels are not grouped.
    int StageIndex = 0;    ///< 0-based position in the episode; -1 when not grouped.
    int StageCount = 0;    ///< Equal to EpisodeLength.

    /// Fills the fields for a level number from the levels service's order.
    void Init(LevelsService& levels, int levelIndex);
    /// Whether the level belongs to an episode.
    [[nodiscard]] bool IsStage() const { return EpisodeLength >= 0; }
};
