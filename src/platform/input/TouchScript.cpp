/*
 * Reads timed touches from JSON and plays them into an InputState. LoadFile passes the text to
 * ParseText, which passes the parsed tree to Parse; Parse expands swipes and sorts the result by
 * time. Update then walks that sorted list with a single index, firing whatever has come due since
 * the first call. Parsing stops at the first error and returns its message instead of a partial
 * script.
 */
#include "platform/input/TouchScript.h"

#include "platform/engine/Time.h"
#include "platform/input/Screen.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Platform {

namespace {

using json = nlohmann::json;

// The index is the zero-based place in the file's "events" array, not in the sorted and expanded
// list.
std::string Where(size_t index) {
    return "touch script event " + std::to_string(index) + ": ";
}

// True means fractions, false pixels. The fallback applies only when "units" is absent; a value
// that is not one of the two strings is an error.
Result<bool> ReadUnits(const json& node, bool fallback, const std::string& where) {
    if (!node.contains("units")) {
        return fallback;
    }
    const json& units = node["units"];
    if (units == "pixels") {
        return false;
    }
    if (units == "fraction") {
        return true;
    }
    return Result<bool>::Fail(where + "\"units\" must be \"pixels\" or \"fraction\"");
}

Result<glm::vec2> ReadPoint(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return Result<glm::vec2>::Fail(where + "a position must be [x, y]");
    }
    return glm::vec2(value[0].get<float>(), value[1].get<float>());
}

// Expands one swipe into a Down, `steps` Moves and an Up. With at 1.0, duration 0.2 and 2 steps,
// that gives Down at 1.0, Moves at 1.1 and 1.2, and Up at 1.2. The checks come before the first
// push, so a failed swipe adds nothing to the list.
Status ReadSwipe(const json& swipe, double at, int finger, bool fraction, const std::string& where,
                 std::vector<TouchScript::Event>& out) {
    if (!swipe.is_object() || !swipe.contains("from") || !swipe.contains("to")) {
        return Status::Fail(where + "\"swipe\" needs \"from\" and \"to\"");
    }
    auto from = ReadPoint(swipe["from"], where);
    auto to = ReadPoint(swipe["to"], where);
    if (!from || !to) {
        return Status::Fail(!from ? from.Error() : to.Error());
    }
    const double duration = swipe.value("duration", 0.2);
    const int steps = swipe.value("steps", 6);
    // At least one step is needed because the loop divides by it; a duration of 0 is allowed and
    // puts the whole swipe at one time.
    if (duration < 0.0 || steps < 1) {
        return Status::Fail(where + "\"swipe\" needs a duration >= 0 and steps >= 1");
    }
    using A = TouchScript::Action;
    out.push_back({at, A::Down, finger, from.Value(), fraction});
    // Counting from 1 skips the start point, which Down already covers, and makes the last Move
    // land on the end point with t = 1.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({at + duration * t, A::Move, finger, glm::mix(from.Value(), to.Value(), t), fraction});
    }
    out.push_back({at + duration, A::Up, finger, to.Value(), fraction});
    return {};
}

} // namespace

Result<TouchScript> TouchScript::Parse(const json& root) {
    if (!root.is_object() || !root.contains("events") || !root["events"].is_array()) {
        return Result<TouchScript>::Fail("touch script: expected an object with an \"events\" array");
    }
    TouchScript script;
    const std::string clock = root.value("clock", "game");
    if (clock == "game") {
        script._clock = ClockKind::Game;
    } else if (clock == "real") {
        script._clock = ClockKind::Real;
    } else {
        return Result<TouchScript>::Fail("touch script: \"clock\" must be \"game\" or \"real\"");
    }
    // Read before the events, since it is the fallback for each event without its own "units";
    // without either, positions are pixels.
    auto defaultUnits = ReadUnits(root, false, "touch script: ");
    if (!defaultUnits) {
        return Result<TouchScript>::Fail(defaultUnits.Error());
    }
    const json& events = root["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        const json& node = events[i];
        const std::string where = Where(i);
        if (!node.is_object() || !node.contains("at") || !node["at"].is_number() ||
            node["at"].get<double>() < 0.0) {
            return Result<TouchScript>::Fail(where + "needs \"at\", seconds >= 0");
        }
        const double at = node["at"].get<double>();
        const int finger = node.value("finger", 0);
        auto fraction = ReadUnits(node, defaultUnits.Value(), where);
        if (!fraction) {
            return Result<TouchScript>::Fail(fraction.Error());
        }
        // The first key found decides, in the order swipe, cancel, back, down, move, up; further
        // ones in the same event are ignored.
        if (node.contains("swipe")) {
            if (Status ok = ReadSwipe(node["swipe"], at, finger, fraction.Value(), where, script._events);
                !ok) {
                return Result<TouchScript>::Fail(ok.Error());
            }
            continue;
        }
        // Only the presence of "cancel" or "back" counts; their values are not read.
        if (node.contains("cancel")) {
            script._events.push_back({at, Action::Cancel, finger, {}, fraction.Value()});
            continue;
        }
        if (node.contains("back")) {
            script._events.push_back({at, Action::Back, finger, {}, fraction.Value()});
            continue;
        }
        bool found = false;
        for (auto [key, action] :
             {std::pair{"down", Action::Down}, {"move", Action::Move}, {"up", Action::Up}}) {
            if (node.contains(key)) {
                auto point = ReadPoint(node[key], where);
                if (!point) {
                    return Result<TouchScript>::Fail(point.Error());
                }
                script._events.push_back({at, action, finger, point.Value(), fraction.Value()});
                found = true;
                break;
            }
        }
        if (!found) {
            return Result<TouchScript>::Fail(
                where + "needs one of \"down\", \"move\", \"up\", \"cancel\", \"back\", \"swipe\"");
        }
    }
    // Playback stops at the first event not yet due, so the list must be in time order, while
    // swipes may overlap later entries. The sort must be stable: a swipe's last Move and its Up
    // share a time, and the Move has to stay first.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.Time < b.Time; });
    return script;
}

Result<TouchScript> TouchScript::ParseText(const std::string& text) {
    // The arguments mean no callback, no exceptions and comments allowed; bad text comes back as a
    // discarded value, tested next.
    json root = json::parse(text, nullptr, false, true);
    if (root.is_discarded()) {
        return Result<TouchScript>::Fail("touch script: not valid JSON");
    }
    return Parse(root);
}

Result<TouchScript> TouchScript::LoadFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        return Result<TouchScript>::Fail("touch script: cannot read " + path);
    }
    std::stringstream text;
    text << file.rdbuf();
    auto script = ParseText(text.str());
    if (!script) {
        return Result<TouchScript>::Fail(path + ": " + script.Error());
    }
    return script;
}

// The start time needs no reset, because the next Update overwrites it once _started is false.
void TouchScript::Restart() {
    _next = 0;
    _started = false;
}

void TouchScript::Update(InputState& state) {
    Update(_clock == ClockKind::Game ? Time::GameTime() : Time::RealtimeSinceStartup(), state);
}

void TouchScript::Update(double now, InputState& state) {
    // The first call defines time zero, so events at 0 fire in that same call whatever the clock
    // reads.
    if (!_started) {
        _started = true;
        _startTime = now;
    }
    const double elapsed = now - _startTime;
    // Read on each update, so fractions follow the current surface size: (0.5, 0.5) on 540 by 960
    // is (270, 480).
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // A small tolerance so an event at 0.1 s fires on the frame whose clock reads 0.1.
    while (_next < _events.size() && _events[_next].Time <= elapsed + 1e-9) {
        // The index moves on before the event is applied, so each event fires once per playback;
        // after a long frame, all overdue events fire in this one call, in order.
        const Event& event = _events[_next++];
        const glm::vec2 pixels = event.Fraction ? event.Position * screen : event.Position;
        switch (event.What) {
        case Action::Down:
            state.TouchDown(event.Finger, pixels);
            break;
        case Action::Move:
            state.TouchMove(event.Finger, pixels);
            break;
        case Action::Up:
            state.TouchUp(event.Finger, pixels);
            break;
        case Action::Cancel:
            state.TouchCancel(event.Finger);
            break;
        case Action::Back:
            // The phone's back key is Escape on the desktop: pressed and let go at once.
            state.KeyDown(KeyCode::Escape);
            state.KeyUp(KeyCode::Escape);
            break;
        }
    }
}

} // namespace Platform
