#pragma once

#include <optional>

/// The process's own figures for the frame-rate overlay: CPU time used and heap memory.
class ProcessCounters {
public:
    /// Heap memory in bytes: in use, taken from the system, and taken but free.
    struct Memory {
        double Allocated = 0.0;
        double Reserved = 0.0;
        double Unused = 0.0;
    };

    /// The heap as the C library sees it now.
    [[nodiscard]] static Memory HeapMemory();
    /// GPU milliseconds of the last frame; none where the renderer does not measure it.
    [[nodiscard]] static std::optional<double> GpuMilliseconds();
};
