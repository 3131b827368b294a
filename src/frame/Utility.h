#pragma once

#include <string>
#include <string_view>

/// Path helpers.
class Utility {
public:
    /// The part of a scene path between its last '/' and its last '.' ("Levels/Level 3.scene" gives "Level
    /// 3").
    static std::string GetSceneNameFromScenePath(std::string_view scenePath);
};
