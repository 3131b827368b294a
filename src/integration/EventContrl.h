#pragma once

#include <map>
#include <string>

/// Statistics for the channel SDK: named events with text parameters and level progression.
class EventContrl {
public:
    /// A named event with its parameters (numbers as decimal text).
    static void Event(const std::string& _event, const std::map<std::string, std::string>& dic);
    /// A named event without parameters.
    static void Event(const std::string& _event);
    /// Level progression: "start", "fail" or "final" for the level; any other type is ignored.
    static void Event(const std::string& type, const std::string& _level);

    /// The progression form with a level number.
    static void Event(const std::string& type, int level) { Event(type, std::to_string(level)); }
};
