#pragma once

#include "platform/engine/Log.h"

#include <exception>
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The game's log: formats each line, hands it to the engine log and to the listeners
/// (the debug console and the frame-rate overlay listen).
class Debug {
public:
    using Listener = std::function<void(const std::string&)>;

    /// An ordered list of listeners; an id returned by Add removes its listener again.
    class Listeners {
    public:
        int Add(Listener listener);
        void Remove(int id);
        void Clear() { _entries.clear(); }
        /// Calls every listener in the order added; a listener may add or remove listeners.
        void Invoke(const std::string& line) const;

    private:
        struct Entry {
            int Id;
            Listener Fn;
        };
        std::vector<Entry> _entries;
        int _nextId = 0;
    };

    static Listeners OnLog;       ///< Receives "Log: ..." lines.
    static Listeners OnError;     ///< Receives "Error: ..." lines.
    static Listeners OnWarning;   ///< Receives "Warning: ..." lines.
    static Listeners OnException; ///< Receives "Exception: ..." lines.

    /// "Log: message" to the OnLog listeners only; the engine log does not get it.
    static void Log(std::string_view message);
    /// "Warning: message" to the engine's warning log and to OnWarning.
    static void LogWarning(std::string_view message);
    /// "Error: message" to the engine's error log and to OnError.
    static void LogError(std::string_view message);
    /// "Exception: " and the error's message to the engine's error log and to OnException.
    static void LogException(const std::exception& exception);
    /// The same for a failure that is only known by its message.
    static void LogException(std::string_view message);

    /// Log of a positional format ("{0} of {1}").
    template <typename... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        Log(fmt::format(format, std::forward<Args>(args)...));
    }

    /// Installed by the debug console while it lives: ordinary lines keep going to the engine's
    /// sink unchanged; an exception line goes to the shared callback first, then to that sink.
    class LogHandler {
    public:
        LogHandler();
        ~LogHandler();
        LogHandler(const LogHandler&) = delete;
        LogHandler& operator=(const LogHandler&) = delete;

        static inline Listener OnException; ///< Gets the whole "Exception: ..." line.

        /// Hands an exception line to the callback, then to the engine's sink as an error.
        void HandleException(const std::string& line);

        /// The handler that is installed, if any.
        static LogHandler* Installed() { return _installed; }

    private:
        Platform::Log::Sink _defaultLog;
        LogHandler* _previousHandler = nullptr;
        static inline LogHandler* _installed = nullptr;
    };
};
