#include "debug/ProcessCounters.h"

#include "platform/render/RenderSystem.h"

#include <ctime>
#include <malloc.h>

double ProcessCounters::CpuSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

ProcessCounters::Memory ProcessCounters::HeapMemory() {
    const struct mallinfo2 info = mallinfo2();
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
