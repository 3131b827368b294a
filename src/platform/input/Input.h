#pragma once

#include "platform/input/InputState.h"

namespace Platform {

/// What the game reads: this frame's touches, mouse and keys.
class Input {
public:
    /// The state the input system fills each frame; tests and autoplay queue events on it.
    static InputState& State();

    static int TouchCount();
    /// Touch i of this frame, 0 <= i < TouchCount().
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();
    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels, origin bottom left.
    static glm::vec2 MousePosition();
    /// True on devices with a touch screen (the mouse stands in for one elsewhere).
    static bool TouchSupported();
    static void SetTouchSupported(bool supported);
};

} // namespace Platform
