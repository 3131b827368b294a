/*
 * Adds up frame costs until the summed frame time reaches the period, then formats one line of
 * averages and resets all sums. The draw, triangle and camera counts are those of the frame that
 * completes the period, not averages.
 */
#include "platform/render/FrameRateMeter.h"

#include <algorithm>
#include <cstdio>

namespace Platform {

FrameRateMeter::FrameRateMeter(double periodSeconds) : _period(periodSeconds) {}

std::optional<std::string> FrameRateMeter::Add(double frameSeconds, double processSeconds,
                                               const RenderStats& stats, int qualityLevel, bool adaptive) {
    ++_frames;
    _seconds += frameSeconds;
    _process += processSeconds;
    _slowest = std::max(_slowest, frameSeconds);
    _build += stats.BuildSeconds;
    _submit += stats.SubmitSeconds;
    // GPU time may be absent for a frame, so it has its own count and is averaged over the frames
    // that reported it.
    if (stats.GpuSeconds) {
        _gpu += *stats.GpuSeconds;
        ++_gpuFrames;
    }
    // The second test prevents a division by zero when the period is 0 and no time has passed.
    if (_seconds < _period || _seconds <= 0.0) {
        return std::nullopt;
    }
    // For example, 120 frames in 2.0 s read as 60.0 fps and 16.7 ms.
    const double frames = _frames;
    char gpu[32] = "none";
    if (_gpuFrames > 0) {
        std::snprintf(gpu, sizeof(gpu), "%.1f ms", _gpu / _gpuFrames * 1000.0);
    }
    char line[320];
    std::snprintf(line, sizeof(line),
                  "render: %.1f fps over %.1f s; frame %.1f ms (slowest %.1f), processor %.1f ms, build %.2f "
                  "ms, submit %.2f ms, "
                  "gpu %s; %d draws, %d triangles, %d cameras",
                  frames / _seconds, _seconds, _seconds / frames * 1000.0, _slowest * 1000.0,
                  _process / frames * 1000.0, _build / frames * 1000.0, _submit / frames * 1000.0, gpu,
                  stats.DrawCalls, stats.Triangles, stats.Cameras);
    std::string text = line;
    if (qualityLevel >= 0) {
        text += "; quality " + std::to_string(qualityLevel) + (adaptive ? " (adaptive)" : "");
    }
    *this = FrameRateMeter(_period);
    return text;
}

} // namespace Platform
