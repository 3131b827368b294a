#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

/// Opens a bonus room once the first level plays and plays it as autoplay does, without leaving
/// it: a window run that shows the chest room or the wheel at work.
class BonusDemo {
public:
    /// room: "chest" or "wheel".
    explicit BonusDemo(std::string room) : _room(std::move(room)) {}

    /// Before each frame of the run.
    void Frame();

private:
    std::string _room;
    bool _opened = false;
    std::optional<glm::vec2> _pressed;
    double _lastTap = 0.0;
};
