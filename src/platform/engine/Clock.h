#pragma once

#include <chrono>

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

} // namespace Platform
