/*
 * Takes heap totals from the C library's allocator and the last GPU time from the current
 * renderer, keeping nothing between calls.
 */
#include "debug/ProcessCounters.h"

#include "platform/render/RenderSystem.h"

#include <malloc.h>

ProcessCounters::Memory ProcessCounters::HeapMemory() {
    const struct mallinfo2 info = mallinfo2();
    // Memory-mapped blocks (hblkhd) lie outside the arena, so both the used and the reserved
    // totals add them.
    return {.Allocated = static_cast<double>(info.uordblks + info.hblkhd),
            .Reserved = static_cast<double>(info.arena + info.hblkhd),
            .Unused = static_cast<double>(info.fordblks)};
}

std::optional<double> ProcessCounters::GpuMilliseconds() {
    const Platform::RenderSystem* renderer = Platform::RenderSystem::Current();
    if (renderer == nullptr || !renderer->Stats().GpuSeconds) {
        return std::nullopt;
    }
    return *renderer->Stats().GpuSeconds * 1000.0;
}
