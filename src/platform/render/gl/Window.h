#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace Platform {

/// How the game's window opens.
struct WindowSettings {
    std::string Title = "Skewer";
    int Width = 540; ///< Points; portrait like a phone.
    int Height = 960;
    bool FitDisplay = false; ///< Shrink the size, keeping its aspect, to fit the display with a margin.
    bool VSync = true;
    bool Resizable = true;
    bool HighDpi = true;
    bool FullScreen = false;
    bool Hidden = false; ///< Tests and benchmarks draw without showing the window.
    bool Gles = false;   ///< Ask for GLES 3.0 instead of desktop GL 3.3 core (phones).
};

/// The largest size of the wanted aspect, no larger than wanted, that fits in the usable
/// display area with a margin left for the window's frame and the desktop's panels (points).
[[nodiscard]] glm::ivec2 FitWindowToDisplay(glm::ivec2 wanted, glm::ivec2 usable);

/// An SDL window with its GL context; keeps Screen's size current.
class Window {
public:
    /// Opens the window, or returns null and sets error.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] SDL_Window* Handle() const { return _window; }
    [[nodiscard]] bool IsGles() const { return _gles; }
    /// Size in pixels (larger than the point size on high-DPI screens).
    [[nodiscard]] glm::ivec2 DrawableSize() const;
    /// Reads the drawable size into Screen and applies a full-screen request.
    void Refresh();
    void Swap();
    void SetFullScreen(bool fullScreen);
    void SetVSync(bool on);

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _gles = false;
    bool _fullScreen = false;
};

} // namespace Platform
