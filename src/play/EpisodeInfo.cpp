/*
 * Turns a level number into a position inside its episode, by asking the levels service for the
 * level's scene and then searching the episode lists for that scene.
 */
#include "play/EpisodeInfo.h"

#include "frame/Debug.h"
#include "frame/Saturating.h"
#include "play/LevelsService.h"

#include <algorithm>
#include <cstdint>

void EpisodeInfo::Init(LevelsService& levels, int levelIndex) {
    levels.LoadData();
    const auto& episodes = levels.Data().OrderOfLevels;
    if (episodes.size() <= 1) {
        EpisodeLevel = levelIndex;
        EpisodeIndex = Saturating::Sub(levelIndex, 1);
        // A length of -1 makes IsStage() false; one list or none counts as levels without
        // episodes.
        EpisodeLength = StageIndex = StageCount = -1;
        return;
    }
    int cycles = 0;
    int notUsing = 0;
    const int scene = levels.GetLevelIndex(levelIndex, cycles, notUsing);
    const int count = static_cast<int>(episodes.size());
    // The scan runs through every episode, so the last one holding the scene wins.
    for (int i = 0; i < count; ++i) {
        const auto& episode = episodes[static_cast<std::size_t>(i)];
        const auto found = std::find(episode.begin(), episode.end(), scene);
        if (found == episode.end()) {
            continue;
        }
        const int j = static_cast<int>(found - episode.begin());
        EpisodeLevel = Saturating::Sub(levelIndex, j);
        // Whole passes already played add their episodes: i = 1, count = 3, cycles = 2 and
        // notUsing = 0 give 1 + 3 * 1 - 0 = 4. The 64-bit sum is narrowed at the end.
        EpisodeIndex = Saturating::Narrow(std::int64_t{i} + std::int64_t{count} * (cycles - 1) - notUsing);
        EpisodeLength = StageCount = static_cast<int>(episode.size());
        StageIndex = j;
        Debug::LogFormat("{0}/{1}/{2}/{3}/{4}", count, cycles, count - i, EpisodeLevel, EpisodeIndex);
    }
}
