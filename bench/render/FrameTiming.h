#pragma once

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/render/gl/GlRenderSystem.h"

#include <benchmark/benchmark.h>
#include <functional>

namespace Bench {

/// Runs one engine frame per benchmark iteration (after `beforeFrame`, given the frame's number) and
/// reports frames per second, the whole process's processor time per frame (the rasteriser's threads
/// included, so a loaded machine moves it less than the rate), our CPU time building and submitting, and the
/// draw calls of the last frame.
inline void TimeFrames(benchmark::State& state, Platform::Engine& engine, Platform::GlRenderSystem& gl,
                       const std::function<void(int)>& beforeFrame = {}) {
    double build = 0.0, submit = 0.0;
    int draws = 0, frame = 0;
    const double processStart = Platform::ProcessCpuSeconds();
    for (auto _ : state) {
        if (beforeFrame) {
            beforeFrame(frame++);
        }
        engine.RunFrames(1);
        build += gl.Stats().BuildSeconds;
        submit += gl.Stats().SubmitSeconds;
        draws = gl.Stats().DrawCalls;
    }
    const double process = Platform::ProcessCpuSeconds() - processStart;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["proc_ms"] = process / frames * 1000.0;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["build_ms"] = build / frames * 1000.0;
    state.counters["submit_ms"] = submit / frames * 1000.0;
    state.counters["draws"] = draws;
}

} // namespace Bench
