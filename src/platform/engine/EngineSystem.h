#pragma once

namespace Platform {

/// A platform service stepped by the engine's frame: input, physics, audio, rendering.
/// Hooks run in the frame order: input → fixed steps → Update → routines → LateUpdate → render.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before any fixed step: read input devices.
    virtual void OnBeginFrame() {}
    /// A scene has just loaded, before the frame's first fixed step.
    virtual void OnSceneLoaded() {}
    /// One physics step of dt game seconds, after FixedUpdate; contact callbacks belong here.
    virtual void OnFixedStep(float /*dt*/) {}
    /// After LateUpdate: draw the frame.
    virtual void OnRender() {}
    /// After the end-of-frame routines and destruction.
    virtual void OnEndFrame() {}
};

} // namespace Platform
