/*
 * Feeds the shared input state once per frame: device events first, then the script's, then
 * BeginFrame, so both take effect in that same frame. Creating or destroying the system resets
 * that state.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace Platform {

InputSystem::InputSystem(bool readDevices) : _readDevices(readDevices) {
    Input::State().Reset();
}

InputSystem::~InputSystem() {
    Input::State().Reset();
}

void InputSystem::SetScript(TouchScript script) {
    _script = std::move(script);
}

void InputSystem::OnBeginFrame() {
    InputState& state = Input::State();
    if (_readDevices) {
        SdlInput::Pump(state);
    }
    if (_script) {
        _script->Update(state);
    }
    state.BeginFrame();
}

} // namespace Platform
