#pragma once

#include "platform/engine/Result.h"
#include "platform/input/InputState.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Platform {

/// Timed touches for headless runs and tests, read from a script file (see docs/formats.md).
class TouchScript {
public:
    /// Which clock the event times are measured on.
    enum class ClockKind { Game, Real };
    enum class Action { Down, Move, Up, Cancel, Back };
    /// One scripted event, with its position already in pixels or in screen fractions.
    struct Event {
        double Time = 0.0; ///< Seconds from the start of playback.
        Action What = Action::Down;
        int Finger = 0;
        glm::vec2 Position{0.0f};
        bool Fraction = false; ///< Position in screen fractions (0..1), resolved at playback.
    };

    [[nodiscard]] static Result<TouchScript> Parse(const nlohmann::json& json);
    [[nodiscard]] static Result<TouchScript> ParseText(const std::string& text);
    [[nodiscard]] static Result<TouchScript> LoadFile(const std::string& path);

    /// Queues every event due at `now` on the state; the first call starts the playback clock.
    void Update(double now, InputState& state);
    /// Reads the engine's game or real time, as the script asks, and updates.
    void Update(InputState& state);
    [[nodiscard]] bool Finished() const { return _next >= _events.size(); }
    /// Plays from the start again, timed from the next update.
    void Restart();

    [[nodiscard]] ClockKind Clock() const { return _clock; }
    [[nodiscard]] const std::vector<Event>& Events() const { return _events; }
    /// Time of the last event in seconds.
    [[nodiscard]] double Duration() const { return _events.empty() ? 0.0 : _events.back().Time; }

private:
    ClockKind _clock = ClockKind::Game;
    std::vector<Event> _events;
    size_t _next = 0;
    bool _started = false;
    double _startTime = 0.0;
};

} // namespace Platform
