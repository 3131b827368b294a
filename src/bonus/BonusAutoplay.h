#pragma once

#include <glm/vec2.hpp>
#include <optional>

/// How a scripted run gets through the bonus rooms: open chests while keys last, take the free
/// spin, then leave. Adverts are never asked for, so a run without adverts goes on as well.
class BonusAutoplay {
public:
    /// The screen point (pixels) a player would tap now, or nothing while there is nothing to do.
    /// Without leave, the room is played but never left (a window run that shows it).
    [[nodiscard]] static std::optional<glm::vec2> NextTap(bool leave = true);
};
