/*
 * Turns each message into one prefixed line and passes it to the listener list of its kind.
 * Warnings and errors reach the engine log first, while plain Log lines skip it. Exception lines
 * go through the installed LogHandler if there is one, which calls its own callback and then the
 * engine sink it captured on construction.
 */
#include "frame/Debug.h"

#include <algorithm>

int Debug::Listeners::Add(Listener listener) {
    // Ids start at 1 and are not reused, even after Clear, so an old id cannot remove a newer
    // listener.
    _entries.push_back({++_nextId, std::move(listener)});
    return _nextId;
}

void Debug::Listeners::Remove(int id) {
    std::erase_if(_entries, [id](const Entry& entry) { return entry.Id == id; });
}

void Debug::Listeners::Invoke(const std::string& line) const {
    // A copy, so a listener that subscribes or unsubscribes does not upset the loop.
    const auto entries = _entries;
    // A listener removed during this pass is still called in it; one added waits for the next
    // Invoke.
    for (const Entry& entry : entries) {
        entry.Fn(line);
    }
}

Debug::Listeners Debug::OnLog;
Debug::Listeners Debug::OnError;
Debug::Listeners Debug::OnWarning;
Debug::Listeners Debug::OnException;

void Debug::Log(std::string_view message) {
    OnLog.Invoke(fmt::format("Log: {0}", message));
}

void Debug::LogWarning(std::string_view message) {
    const std::string line = fmt::format("Warning: {0}", message);
    Platform::Log::Warning(line);
    OnWarning.Invoke(line);
}

void Debug::LogError(std::string_view message) {
    const std::string line = fmt::format("Error: {0}", message);
    Platform::Log::Error(line);
    OnError.Invoke(line);
}

void Debug::LogException(const std::exception& exception) {
    LogException(std::string_view(exception.what()));
}

void Debug::LogException(std::string_view message) {
    const std::string line = "Exception: " + std::string(message);
    // The handler writes to its captured sink itself, so logging here as well could put the line
    // in twice.
    if (LogHandler* handler = LogHandler::Installed()) {
        handler->HandleException(line);
    } else {
        Platform::Log::Error(line);
    }
    OnException.Invoke(line);
}

Debug::LogHandler::LogHandler() : _previousHandler(_installed) {
    // Reading the sink means swapping it out; it goes straight back.
    _defaultLog = Platform::Log::SetSink({});
    Platform::Log::SetSink(_defaultLog);
    _installed = this;
}

Debug::LogHandler::~LogHandler() {
    if (_installed == this) {
        _installed = _previousHandler;
    }
}

void Debug::LogHandler::HandleException(const std::string& line) {
    if (OnException) {
        OnException(line);
    }
    if (_defaultLog) {
        _defaultLog(Platform::LogLevel::Error, line);
    }
}
