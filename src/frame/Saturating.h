#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

/// Counter arithmetic that sticks at the limits of int instead of wrapping: a record at the top of
/// its range stays there rather than turning negative.
namespace Saturating {

/// A wide result brought back into int, held at its limits.
constexpr int Narrow(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// a + b, held at the limits of int.
constexpr int Add(int a, int b) {
    return Narrow(static_cast<std::int64_t>(a) + b);
}

/// a - b, held at the limits of int.
constexpr int Sub(int a, int b) {
    return Narrow(static_cast<std::int64_t>(a) - b);
}

/// a × b, held at the limits of int.
constexpr int Mul(int a, int b) {
    return Narrow(static_cast<std::int64_t>(a) * b);
}

} // namespace Saturating
