#pragma once

#include <vector>

/// The record of the earlier save format; only LevelCompletes is carried over.
struct SaveContainer {
    bool MusicOn = true;
    bool SoundOn = true;
    bool HandOn = false;
    bool GreenScreenOn = false;
    std::vector<int> LevelStars;      ///< Stars per level.
    std::vector<bool> LevelCompletes; ///< Per level, in level order: completed.

    bool operator==(const SaveContainer&) const = default;
};
