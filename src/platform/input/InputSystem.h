#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/input/TouchScript.h"

#include <optional>

namespace Platform {

/// Fills Input each frame from the window's devices (when there is a window) and a touch script.
class InputSystem final : public EngineSystem {
public:
    /// With readDevices, SDL's event queue is read each frame (the window build).
    explicit InputSystem(bool readDevices = false);
    ~InputSystem() override;

    /// Plays the script from the next frame on, against the clock it names.
    void SetScript(TouchScript script);
    [[nodiscard]] const TouchScript* Script() const { return _script ? &*_script : nullptr; }

    void OnBeginFrame() override;

private:
    bool _readDevices;
    std::optional<TouchScript> _script;
};

} // namespace Platform
