#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

/// Engine log: every line goes to the current sink (stderr unless replaced).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Replaces the sink; returns the previous one so a test can restore it.
    static Sink SetSink(Sink sink);
    /// Silences Info lines on the default sink (headless runs keep stderr readable).
    static void SetVerbose(bool verbose);
};

} // namespace Platform
