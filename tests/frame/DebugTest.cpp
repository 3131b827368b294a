/*
 * Checks the two ways a debug line travels: to the listeners of its kind and to the engine log. A
 * capture object subscribes to both for the length of a test and notes each line with its origin,
 * so the text and order can be compared. The other tests cover the callback for exceptions and a
 * listener that removes itself during a call.
 */
#include "frame/Debug.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

/// Records what reaches the listeners and the engine log.
struct Capture {
    Capture() {
        // The ids are kept in the order log, warning, error, exception, and the destructor removes
        // them by these positions.
        ids = {Debug::OnLog.Add([this](const std::string& l) { game.push_back("log|" + l); }),
               Debug::OnWarning.Add([this](const std::string& l) { game.push_back("warning|" + l); }),
               Debug::OnError.Add([this](const std::string& l) { game.push_back("error|" + l); }),
               Debug::OnException.Add([this](const std::string& l) { game.push_back("exception|" + l); })};
        // SetSink hands back the sink it replaces, which the destructor puts in place again.
        previous = Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view line) {
            engine.push_back(std::to_string(static_cast<int>(level)) + "|" + std::string(line));
        });
    }
    // The listeners and the sink hold a pointer to this object, so they must be gone before it is.
    ~Capture() {
        Debug::OnLog.Remove(ids[0]);
        Debug::OnWarning.Remove(ids[1]);
        Debug::OnError.Remove(ids[2]);
        Debug::OnException.Remove(ids[3]);
        Platform::Log::SetSink(previous);
    }
    std::vector<int> ids;
    std::vector<std::string> game, engine;
    Platform::Log::Sink previous;
};

} // namespace

TEST(Debug, EachKindOfLineHasItsFormAndItsListeners) {
    Capture capture;
    Debug::Log("a");
    Debug::LogWarning("b");
    Debug::LogError("c");
    Debug::LogException(std::runtime_error("d"));
    Debug::LogFormat("{0} of {1}", 2, "e");

    EXPECT_EQ(capture.game, (std::vector<std::string>{"log|Log: a", "warning|Warning: b", "error|Error: c",
                                                      "exception|Exception: d", "log|Log: 2 of e"}));
    // Plain log lines stay with the listeners; the engine log gets the rest.
    EXPECT_EQ(capture.engine, (std::vector<std::string>{"1|Warning: b", "2|Error: c", "2|Exception: d"}));
}

TEST(Debug, ALogHandlerSendsExceptionsToItsCallbackFirst) {
    Capture capture;
    std::vector<std::string> order;
    {
        Debug::LogHandler handler;
        Debug::LogHandler::OnException = [&](const std::string& line) {
            order.push_back("callback|" + line);
        };
        Debug::LogException(std::string_view("boom"));
        // The callback is static and refers to the local order list, so it is cleared before the
        // test ends.
        Debug::LogHandler::OnException = nullptr;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"callback|Exception: boom"}));
    EXPECT_EQ(capture.engine, (std::vector<std::string>{"2|Exception: boom"}));
    EXPECT_EQ(Debug::LogHandler::Installed(), nullptr);
}

TEST(Debug, AListenerMayUnsubscribeWhileTheLineIsHandedOut) {
    int calls = 0;
    int id = 0;
    id = Debug::OnLog.Add([&](const std::string&) {
        ++calls;
        Debug::OnLog.Remove(id);
    });
    // The first line raises calls to 1 and removes the listener, so the second line finds nobody.
    Debug::Log("x");
    Debug::Log("y");
    EXPECT_EQ(calls, 1);
}
