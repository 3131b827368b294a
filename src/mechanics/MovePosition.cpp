/*
 * Moves an object along a path of straight segments. Start builds the points and their distances
 * from the beginning; after that the state is one number, _travelled, with a direction of 1 or -1.
 * Each physics step Advance changes that number, At turns it into a position and Place applies it.
 */
#include "mechanics/MovePosition.h"

#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

void MovePosition::Awake() {
    _body = GetComponent<Platform::Rigidbody>();
}

void MovePosition::Start() {
    const glm::vec3 start = GetTransform().Position();
    _path = {start};
    for (const glm::vec3& offset : Points) {
        // Each offset counts from the start position and not from the previous point.
        _path.push_back(start + offset);
    }
    if (Mode == PathMode::Loop) {
        // The closing segment back to the start makes the loop continuous.
        _path.push_back(start);
    }
    // Running totals: offsets (3, 0, 0) and (3, 4, 0) give 0, 3 and 7, and a loop adds the 5 m
    // back to the start for 12.
    _pointDistances = {0.0f};
    for (size_t i = 1; i < _path.size(); ++i) {
        _pointDistances.push_back(_pointDistances.back() + glm::length(_path[i] - _path[i - 1]));
    }
    _moving = PlayOnStart;
}

void MovePosition::FixedUpdate() {
    if (!_moving || _path.size() < 2 || Length() <= 0.0f) {
        return;
    }
    const float dt = Platform::Time::FixedDeltaTime();
    // A rest uses up whole steps: the step in which it runs out doesn't move the object either.
    if (_restLeft > 0.0f) {
        _restLeft -= dt;
        return;
    }
    // A negative speed counts as zero; travelling back is done through _direction.
    Advance(std::max(Speed, 0.0f) * dt);
    Place(At(_travelled));
}

void MovePosition::Advance(float distance) {
    const float length = Length();
    const float before = _travelled;
    _travelled += distance * static_cast<float>(_direction);
    if (Mode == PathMode::Loop) {
        // Adding the length first keeps a backward step from going negative: on a 12 m loop, -0.5
        // becomes 11.5.
        _travelled = std::fmod(_travelled + length, length);
    } else if (_travelled >= length || _travelled <= 0.0f) {
        _travelled = std::clamp(_travelled, 0.0f, length);
        if (Mode == PathMode::PingPong) {
            _direction = -_direction;
        } else {
            // After a Once path has run to its end, Play alone stops again on the next step;
            // Backward sets it going the other way.
            _moving = false;
        }
    }
    if (WaitAtPoints <= 0.0f) {
        return;
    }
    // A point passed in this step is a point reached: rest there.
    const float lo = std::min(before, _travelled);
    const float hi = std::max(before, _travelled);
    for (float point : _pointDistances) {
        // Moving from 2.9 to 3.1 past a point at 3 sets the object back to 3 and drops the rest of
        // the step. On leaving 3 backward, hi is 3, so without the last test it would rest there
        // again.
        if (point > lo && point <= hi && point != before) {
            _travelled = point;
            _restLeft = WaitAtPoints;
            return;
        }
    }
}

float MovePosition::Length() const {
    return _pointDistances.empty() ? 0.0f : _pointDistances.back();
}

glm::vec3 MovePosition::At(float distance) const {
    for (size_t i = 1; i < _path.size(); ++i) {
        const float segment = _pointDistances[i] - _pointDistances[i - 1];
        // The first segment that ends at or after the distance is taken, and the last one takes
        // whatever is left. With totals 0, 3 and 7, a distance of 5 is halfway along the second
        // segment. A segment without length uses t = 1 to avoid dividing by zero.
        if (distance <= _pointDistances[i] || i + 1 == _path.size()) {
            const float t =
                segment > 0.0f ? std::clamp((distance - _pointDistances[i - 1]) / segment, 0.0f, 1.0f) : 1.0f;
            return _path[i - 1] + (_path[i] - _path[i - 1]) * t;
        }
    }
    return _path.empty() ? GetTransform().Position() : _path.front();
}

glm::vec3 MovePosition::PathPosition() const {
    return At(_travelled);
}

void MovePosition::Place(glm::vec3 position) {
    Platform::Rigidbody* body = _body.Get();
    // A kinematic body is moved through physics; otherwise the transform is set directly.
    if (body != nullptr && body->IsKinematic) {
        body->MovePosition(position);
    } else {
        GetTransform().SetPosition(position);
    }
}

void MovePosition::Play() {
    _moving = true;
}

void MovePosition::Stop() {
    _moving = false;
}

void MovePosition::Toggle() {
    _moving = !_moving;
}

void MovePosition::Forward() {
    // Only the direction changes, so the object goes on from where it stands.
    _direction = 1;
    _moving = true;
}

void MovePosition::Backward() {
    _direction = -1;
    _moving = true;
}

namespace {
// The constant exists so that the lambda runs during static initialisation.
const bool registeredModes = [] {
    Platform::RegisterEnumNames<PathMode>(
        {{"Once", PathMode::Once}, {"Loop", PathMode::Loop}, {"PingPong", PathMode::PingPong}});
    return true;
}();
} // namespace

REFLECT_COMPONENT(MovePosition) {
    type.Field("Points", &MovePosition::Points)
        .Field("Speed", &MovePosition::Speed)
        .Field("Mode", &MovePosition::Mode)
        .Field("WaitAtPoints", &MovePosition::WaitAtPoints)
        .Field("PlayOnStart", &MovePosition::PlayOnStart)
        .Operation("Play", &MovePosition::Play)
        .Operation("Stop", &MovePosition::Stop)
        .Operation("Toggle", &MovePosition::Toggle)
        .Operation("Forward", &MovePosition::Forward)
        .Operation("Backward", &MovePosition::Backward);
}
