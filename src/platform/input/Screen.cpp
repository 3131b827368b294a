/*
 * Keeps one process-wide record of the surface size, dots per inch and full-screen flag, reached
 * through static calls without locking.
 */
#include "platform/input/Screen.h"

#include <algorithm>

namespace Platform {

namespace {
struct ScreenState {
    int Width = 540;
    int Height = 960;
    float Dpi = 320.0f;
    bool FullScreen = false;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
} // namespace

int Screen::Width() {
    return State().Width;
}
int Screen::Height() {
    return State().Height;
}
float Screen::Dpi() {
    return State().Dpi;
}
void Screen::SetSize(int width, int height) {
    // Sizes below 1 are stored as 1, so a 0 by 0 surface reads back as 1 by 1.
    State().Width = std::max(1, width);
    State().Height = std::max(1, height);
}
void Screen::SetDpi(float dpi) {
    State().Dpi = dpi;
}
bool Screen::FullScreen() {
    return State().FullScreen;
}
void Screen::SetFullScreen(bool fullScreen) {
    State().FullScreen = fullScreen;
}

} // namespace Platform
