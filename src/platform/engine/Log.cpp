/*
 * Sends log lines to one replaceable sink shared by the whole process, by default a function that
 * writes to stderr. The level shortcuts go through Write, which looks the sink up on each call, so
 * a replacement takes effect from the next line.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <string_view>

namespace Platform {
namespace {

bool verboseDefaultSink = true;

void DefaultSink(LogLevel level, std::string_view message) {
    if (level == LogLevel::Info && !verboseDefaultSink) {
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The game's log wrapper names the level itself ("Warning: ..."); one name is enough.
    for (std::string_view named : {"Warning: ", "Error: ", "Exception: "}) {
        if (message.substr(0, named.size()) == named) {
            prefix = "";
        }
    }
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

// A static inside the function is built on first use, so logging also works from the constructors
// of other static objects.
Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (CurrentSink()) {
        CurrentSink()(level, message);
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // An empty sink brings DefaultSink back.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

void Log::SetVerbose(bool verbose) {
    verboseDefaultSink = verbose;
}

} // namespace Platform
