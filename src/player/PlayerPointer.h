#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>

/// Where the player's pointer is and how screen pixels map onto the play plane. Tests and tools
/// replace Source to drive the pointer without an input device.
class PlayerPointer {
public:
    /// Pointer state of one frame: pixels with the origin at the bottom left.
    struct State {
        glm::vec2 Position{0.0f};
        bool Pressed = false;     ///< A finger (or the left mouse button) is down.
        bool PressedDown = false; ///< It went down this frame.
    };

    /// Replaces the input devices as the pointer's source; empty goes back to them.
    static inline std::function<State()> Source;

    /// The first touch, or the mouse where there is none.
    [[nodiscard]] static State Current();
    /// Pointer position in screen widths (both axes divided by the screen width), z = 0.
    [[nodiscard]] static glm::vec3 InScreenWidths();
    /// Screen width in pixels (at least 1).
    [[nodiscard]] static float ScreenWidth();
    /// The world point under a pixel position, in the plane of the main camera's world z = 0;
    /// none without a main camera.
    [[nodiscard]] static std::optional<glm::vec3> ToWorld(glm::vec2 pixels);
};
