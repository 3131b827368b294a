/*
 * Gives the game static access to one shared InputState, forwarding each query to it. The answers
 * change when that state begins a frame, not when an event is queued. Touch support is a separate
 * flag.
 */
#include "platform/input/Input.h"

#include <cassert>

namespace Platform {

namespace {
// Starts false and lives outside InputState, so resetting the input state leaves it as it was.
bool& TouchSupportedFlag() {
    static bool supported = false;
    return supported;
}
} // namespace

InputState& Input::State() {
    static InputState state;
    return state;
}

int Input::TouchCount() {
    return static_cast<int>(State().Touches().size());
}
Touch Input::GetTouch(int index) {
    // Valid indices end at TouchCount() - 1, so with no touches no index is valid.
    assert(index >= 0 && index < TouchCount() && "touch index out of range");
    return State().Touches()[static_cast<size_t>(index)];
}
bool Input::GetKey(KeyCode key) {
    return State().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().GetKeyUp(key);
}
bool Input::AnyKeyDown() {
    return State().AnyKeyDown();
}
bool Input::GetMouseButton(int button) {
    return State().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().GetMouseButtonUp(button);
}
glm::vec2 Input::MousePosition() {
    return State().MousePosition();
}
bool Input::TouchSupported() {
    return TouchSupportedFlag();
}
void Input::SetTouchSupported(bool supported) {
    TouchSupportedFlag() = supported;
}

} // namespace Platform
