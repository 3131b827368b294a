#pragma once

namespace Platform {

/// Sends the messages of the libraries under the platform (SDL, and ALSA once a real sound device is
/// tried) to our log as info lines, so they show only with --verbose.
class SystemLog {
public:
    /// SDL's messages; call before the first SDL subsystem starts.
    static void RouteSdl();
    /// ALSA's messages; loads ALSA for it, so only runs that may open a real device call it.
    static void RouteAlsa();
};

} // namespace Platform
