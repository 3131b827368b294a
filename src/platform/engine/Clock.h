#pragma once

#include <chrono>
#include <ctime>

namespace Platform {

/// Source of real time for the engine; injected so tests and headless runs control it.
class IClock {
public:
    virtual ~IClock() = default;
    /// Seconds since an arbitrary fixed point.
    [[nodiscard]] virtual double Now() const = 0;
};

/// Wall clock for the window build.
class SystemClock final : public IClock {
public:
    [[nodiscard]] double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

/// Clock that moves only when told to: tests and headless runs.
class ManualClock final : public IClock {
public:
    [[nodiscard]] double Now() const override { return _now; }
    /// Moves the clock forward by seconds.
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0.0;
};

/// Processor seconds the whole process has used so far, all its threads counted; 0 where unknown.
inline double ProcessCpuSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace Platform
