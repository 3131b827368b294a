#pragma once

#include <cstddef>

namespace Testing {

/// Counts heap allocations made on this thread while it lives (the test executable replaces operator new).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    [[nodiscard]] std::size_t Count() const;
    /// False where operator new cannot be replaced (sanitized builds).
    [[nodiscard]] static bool Available();
};

} // namespace Testing
