/*
 * Drains SDL's event queue and turns each event into calls on an InputState, the Screen record or
 * the current engine. Mouse and finger positions are first converted to drawable pixels with the
 * origin at the bottom left, using the height held by Screen, so a resize must reach Screen before
 * later positions come out right. The table of SDL finger ids outlives a single call: a finger
 * down adds an entry, and motion and lift look it up.
 */
#include "platform/input/SdlInput.h"

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"

#include <SDL.h>
#include <map>

namespace Platform {

namespace {

/// Pixels per window point: mouse positions arrive in points, the game works in drawable pixels.
glm::vec2 PixelScale(Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr) {
        return {1.0f, 1.0f};
    }
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // A zero size would divide by zero or collapse positions onto an edge, so the scale falls back
    // to 1.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) {
        return {1.0f, 1.0f};
    }
    // A window 540 points wide with a 1080 pixel drawable gives 2 pixels per point.
    return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
}

// SDL measures y downward from the top, so y is scaled and then subtracted from the surface
// height: at scale 1 and height 960, y 100 becomes 860.
glm::vec2 MousePixels(Uint32 windowId, int x, int y) {
    const glm::vec2 scale = PixelScale(windowId);
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * scale.y};
}

// SDL reports fingers as fractions of the window with y downward. On a 540 by 960 surface, (0.25,
// 0.25) becomes (135, 720).
glm::vec2 FingerPixels(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

/// SDL finger ids are large numbers; the game wants small ones, reused when free.
std::map<SDL_FingerID, int>& Fingers() {
    static std::map<SDL_FingerID, int> fingers;
    return fingers;
}

// Buttons other than these three give -1, which Handle takes as nothing to record.
int MouseButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

std::optional<KeyCode> SdlInput::MapKey(int key) {
    // The three range checks rely on both SDL and KeyCode numbering these keys consecutively:
    // SDLK_c is SDLK_a + 2, so it maps to A + 2.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this key and shares Escape's meaning.
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    default:
        return std::nullopt;
    }
}

bool SdlInput::Handle(const SDL_Event& event, InputState& state) {
    switch (event.type) {
    case SDL_QUIT:
        if (Engine::Current() != nullptr) {
            Engine::Current()->Quit();
        }
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
                int w = 0, h = 0;
                // The event carries its size in window points, so the pixel size is asked for
                // separately.
                SDL_GL_GetDrawableSize(window, &w, &h);
                Screen::SetSize(w, h);
            }
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            for (const Touch& touch : state.Touches()) {
                state.TouchCancel(touch.FingerId);
            }
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also makes up mouse events from touches; letting them through would count one tap
        // twice.
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return false; // the finger events carry it
        }
        if (int index = MouseButtonIndex(event.button.button); index >= 0) {
            state.MouseButton(index, event.type == SDL_MOUSEBUTTONDOWN,
                              MousePixels(event.button.windowID, event.button.x, event.button.y));
        }
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        state.MouseMove(MousePixels(event.motion.windowID, event.motion.x, event.motion.y));
        return true;
    case SDL_FINGERDOWN: {
        // The new id must lie above each id still in the table, so it starts at the state's free
        // id and is raised past them. With free id 1 and ids 1 and 2 held, it ends at 3.
        int id = state.FreeFingerId();
        for (const auto& [sdl, ours] : Fingers()) {
            if (ours >= id) {
                id = std::max(id, ours + 1);
            }
        }
        Fingers()[event.tfinger.fingerId] = id;
        state.TouchDown(id, FingerPixels(event.tfinger.x, event.tfinger.y));
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = Fingers().find(event.tfinger.fingerId);
        // Motion or lift of a finger with no recorded press is dropped, yet still reported as
        // handled.
        if (it == Fingers().end()) {
            return true;
        }
        const glm::vec2 at = FingerPixels(event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERMOTION) {
            state.TouchMove(it->second, at);
        } else {
            state.TouchUp(it->second, at);
            // Erased only after TouchUp has read the id through the iterator; from here on it no
            // longer pushes new ids upward.
            Fingers().erase(it);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is swallowed, so a held key yields a single KeyDown.
        if (event.key.repeat != 0) {
            return true;
        }
        if (auto key = MapKey(event.key.keysym.sym)) {
            if (event.type == SDL_KEYDOWN) {
                state.KeyDown(*key);
            } else {
                state.KeyUp(*key);
            }
        }
        return true;
    default:
        return false;
    }
}

void SdlInput::Pump(InputState& state) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Handle(event, state);
    }
}

} // namespace Platform
