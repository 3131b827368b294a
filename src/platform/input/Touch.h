#pragma once

#include <glm/glm.hpp>

namespace Platform {

/// Where a touch is in its life during the current frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during the current frame.
struct Touch {
    int FingerId = 0;              ///< Stable for the life of the touch; the mouse is finger 0.
    glm::vec2 Position{0.0f};      ///< Pixels, origin at the bottom left.
    glm::vec2 DeltaPosition{0.0f}; ///< Pixels moved since the previous frame.
    TouchPhase Phase = TouchPhase::Began;
};

} // namespace Platform
