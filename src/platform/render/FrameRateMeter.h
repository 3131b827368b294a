#pragma once

#include "platform/render/RenderSystem.h"

#include <optional>
#include <string>

namespace Platform {

/// Sums the frames of a stretch of wall time into one line (rate, frame times, the renderer's costs), which a
/// verbose window run prints every couple of seconds. Fed frame times, so it needs no clock of its own.
class FrameRateMeter {
public:
    /// Seconds of wall time each line covers.
    explicit FrameRateMeter(double periodSeconds = 2.0);

    /// Adds one shown frame: the wall time since the last one, the processor time the whole process spent in
    /// it (a software rasteriser's threads included) and what the renderer counted drawing it. Returns the
    /// line when the frames added cover a whole period, and starts the next.
    /// The line ends with the quality level when one is given (negative: none).
    [[nodiscard]] std::optional<std::string> Add(double frameSeconds, double processSeconds,
                                                 const RenderStats& stats, int qualityLevel = -1,
                                                 bool adaptive = false);

private:
    double _period;
    int _frames = 0;
    double _seconds = 0.0, _process = 0.0, _slowest = 0.0, _build = 0.0, _submit = 0.0, _gpu = 0.0;
    int _gpuFrames = 0;
};

} // namespace Platform
