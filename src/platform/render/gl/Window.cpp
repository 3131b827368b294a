/*
 * Opens an SDL window with a GL context and passes its pixel size and full-screen state to Screen.
 * Open fits the size, tries one GL flavour and then the other, and makes the context current
 * before it sets vsync and calls Refresh. Refresh also works the other way, applying a full-screen
 * request found in Screen to the window. The SDL video subsystem started by Open is released once:
 * by Open when it fails, by the destructor otherwise.
 */
#include "platform/render/gl/Window.h"

#include "platform/engine/Log.h"
#include "platform/input/Screen.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// Only sets attributes, which SDL uses when it creates the window and the context, so it has to
// run before SDL_CreateWindow.
bool TryContext(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    return true;
}

glm::ivec2 UsableDisplaySize() {
    SDL_Rect bounds{};
    // Falls back to the whole display when the usable area cannot be read; a size of 0 by 0 makes
    // FitWindowToDisplay keep the wanted size.
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0) {
        return {0, 0};
    }
    return {bounds.w, bounds.h};
}
} // namespace

glm::ivec2 FitWindowToDisplay(glm::ivec2 wanted, glm::ivec2 usable) {
    if (wanted.x <= 0 || wanted.y <= 0 || usable.x <= 0 || usable.y <= 0) {
        return wanted; // no display to measure: keep what was asked for
    }
    // A tenth of the display is left for the title bar and the panels around the window.
    const glm::vec2 room = glm::vec2(usable) * 0.9f;
    // For 540 by 960 wanted on a usable 1280 by 800, room is 1152 by 720 and the scale 0.75, which
    // gives 405 by 720. The 1.0 keeps a small window from being enlarged.
    const float scale =
        std::min({1.0f, room.x / static_cast<float>(wanted.x), room.y / static_cast<float>(wanted.y)});
    return glm::max(glm::ivec2(1), glm::ivec2(glm::floor(glm::vec2(wanted) * scale)));
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.Resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.HighDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    flags |= settings.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    flags |= settings.FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    glm::ivec2 size(settings.Width, settings.Height);
    if (settings.FitDisplay && !settings.FullScreen) {
        size = FitWindowToDisplay(size, UsableDisplaySize());
    }
    std::unique_ptr<Window> window(new Window());
    // Desktop GL first unless GLES was asked for; the other one is the fallback.
    for (bool gles : {settings.Gles, !settings.Gles}) {
        TryContext(gles);
        window->_window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
        if (window->_window == nullptr) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            continue;
        }
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context != nullptr) {
            window->_gles = gles;
            break;
        }
        error = std::string("cannot create a GL context: ") + SDL_GetError();
        // The window goes too, because the next pass needs one created under its own attributes.
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
    }
    // Both handles are null here, so the destructor will do nothing and the subsystem has to be
    // released by hand.
    if (window->_context == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    window->SetVSync(settings.VSync);
    // The window and Screen get the same state first, so Refresh sees no pending switch and just
    // publishes the size.
    window->_fullScreen = settings.FullScreen;
    Screen::SetFullScreen(settings.FullScreen);
    window->Refresh();
    return window;
}

Window::~Window() {
    // The context was made for this window, so it is deleted first.
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void Window::Refresh() {
    if (Screen::FullScreen() != _fullScreen) {
        SetFullScreen(Screen::FullScreen());
    }
    const glm::ivec2 size = DrawableSize();
    Screen::SetSize(size.x, size.y);
}

void Window::Swap() {
    SDL_GL_SwapWindow(_window);
}

void Window::SetFullScreen(bool fullScreen) {
    if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch full screen: ") + SDL_GetError());
    }
    // Stored even when the switch failed, so Refresh does not try again and warn on each call.
    _fullScreen = fullScreen;
    Screen::SetFullScreen(fullScreen);
}

void Window::SetVSync(bool on) {
    // Adaptive sync first; plain sync when the driver has no adaptive mode.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) {
        return;
    }
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

} // namespace Platform
