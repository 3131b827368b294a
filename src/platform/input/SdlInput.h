#pragma once

#include "platform/input/InputState.h"

#include <optional>

union SDL_Event;

namespace Platform {

/// Reads SDL's event queue into an input state: mouse, touch fingers, keys, window size, quit.
class SdlInput {
public:
    /// Drains SDL's queue; a quit request asks the current engine to stop.
    static void Pump(InputState& state);
    /// Handles one event; true when it was an input or window event it understood.
    static bool Handle(const SDL_Event& event, InputState& state);
    /// Our key for an SDL key code, if the game uses that key.
    static std::optional<KeyCode> MapKey(int sdlKey);
};

} // namespace Platform
