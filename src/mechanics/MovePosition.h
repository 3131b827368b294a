#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Rigidbody;
}

/// How a path goes on after its last point.
enum class PathMode {
    Once,     ///< Stops at the last point (or the first, going back).
    Loop,     ///< Goes on from the last point straight back to the first.
    PingPong, ///< Turns round at either end.
};

/// Moves its object along an authored path, through its kinematic body when it has one, so
/// what stands on it is carried and what is in the way is pushed.
class MovePosition final : public Platform::Component {
public:
    std::vector<glm::vec3>
        Points;         ///< Path points after the start, as offsets from the start position; metres.
    float Speed = 1.0f; ///< Metres per second of game time.
    PathMode Mode = PathMode::PingPong;
    float WaitAtPoints = 0.0f; ///< Game seconds it rests at each point it reaches.
    bool PlayOnStart = true;   ///< Moves from the start; otherwise waits for Play or Forward.

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// Moves on in the current direction.
    void Play();
    /// Stops where it is.
    void Stop();
    /// Stops when moving, moves on when stopped.
    void Toggle();
    /// Moves toward the last point (a button pressed: the platform goes out).
    void Forward();
    /// Moves toward the first point (the button released: it comes back).
    void Backward();

    [[nodiscard]] bool IsMoving() const { return _moving; }
    /// Distance along the path from the start, metres.
    [[nodiscard]] float Travelled() const { return _travelled; }
    /// World position of the path at the current distance.
    [[nodiscard]] glm::vec3 PathPosition() const;

private:
    /// Length of the whole path; with Loop it includes the way back to the start.
    [[nodiscard]] float Length() const;
    [[nodiscard]] glm::vec3 At(float distance) const;
    /// Advances by one step's distance, turning or stopping at the ends.
    void Advance(float distance);
    void Place(glm::vec3 position);

    Platform::Ref<Platform::Rigidbody> _body;
    std::vector<glm::vec3> _path; ///< World points, the start first.
    float _travelled = 0.0f;
    int _direction = 1;
    bool _moving = false;
    float _restLeft = 0.0f;
    std::vector<float> _pointDistances;
};
