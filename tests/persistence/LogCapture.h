#pragma once

#include "frame/Debug.h"
#include "platform/engine/Log.h"

#include <string>
#include <vector>

/// Collects the game log's lines for one test and keeps the engine log quiet meanwhile.
class LogCapture {
public:
    LogCapture() {
        _ids[0] = Debug::OnLog.Add([this](const std::string& line) { Lines.push_back(line); });
        _ids[1] = Debug::OnWarning.Add([this](const std::string& line) { Lines.push_back(line); });
        _ids[2] = Debug::OnError.Add([this](const std::string& line) { Lines.push_back(line); });
        _ids[3] = Debug::OnException.Add([this](const std::string& line) { Lines.push_back(line); });
        _previous = Platform::Log::SetSink(
            [this](Platform::LogLevel, std::string_view line) { Engine.emplace_back(line); });
    }
    ~LogCapture() {
        Debug::OnLog.Remove(_ids[0]);
        Debug::OnWarning.Remove(_ids[1]);
        Debug::OnError.Remove(_ids[2]);
        Debug::OnException.Remove(_ids[3]);
        Platform::Log::SetSink(_previous);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines that begin with the prefix.
    [[nodiscard]] int Count(const std::string& prefix) const {
        int count = 0;
        for (const std::string& line : Lines) {
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> Lines;  ///< Game log lines, in order.
    std::vector<std::string> Engine; ///< Engine log lines, in order.

private:
    int _ids[4] = {};
    Platform::Log::Sink _previous;
};
