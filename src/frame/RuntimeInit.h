#pragma once

/// Loads the scenes that stay for the whole run; the launcher calls Init once, with the bootstrap scene.
class RuntimeInit {
public:
    /// Adds the services scene, then the UI scene, to the loaded scenes. A scene already loaded is
    /// not loaded twice; one that cannot be loaded is logged and the launch goes on without it.
    static void Init();
};
