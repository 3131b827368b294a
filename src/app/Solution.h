#pragma once

#include "platform/engine/Result.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Skewer {

/// One flick: a finger down, a few moves and a release, in screen fractions (origin bottom left).
struct SolutionSwipe {
    double At = 0.0;                ///< Seconds of game time after the level was initialised.
    glm::vec2 Down{0.0f};           ///< Where the finger goes down.
    std::vector<glm::vec2> Moves{}; ///< Where it is at each step in between.
    glm::vec2 Up{0.0f};             ///< Where it lifts.
    double Interval = 0.03;         ///< Seconds of game time between two events of the swipe.

    /// Seconds from At to the release.
    [[nodiscard]] double Duration() const { return Interval * static_cast<double>(Moves.size() + 1); }
};

/// A winning swipe sequence for one level scene (see docs/formats.md).
struct Solution {
    std::string Scene;          ///< Name of the level scene it wins.
    double VictoryWithin = 0.0; ///< Seconds of game time after initialisation by which the level is won.
    std::vector<SolutionSwipe> Swipes;

    [[nodiscard]] static Platform::Result<Solution> Parse(const nlohmann::json& json);
    [[nodiscard]] nlohmann::json ToJson() const;
};

/// Resource name of the solution of a level scene ("solutions/<scene>").
[[nodiscard]] std::string SolutionName(const std::string& scene);

} // namespace Skewer
