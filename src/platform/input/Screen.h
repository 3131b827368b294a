#pragma once

namespace Platform {

/// Size of the drawable surface in pixels; the window keeps it current, headless runs set it.
class Screen {
public:
    static int Width();
    static int Height();
    /// Dots per inch of the display (a phone-like default headless).
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static bool FullScreen();
    /// Asks the window to switch; the window reads this each frame.
    static void SetFullScreen(bool fullScreen);
};

} // namespace Platform
