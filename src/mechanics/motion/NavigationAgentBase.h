#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class NavMeshObstacle;
}

/// The agent's own hole in the mesh.
struct CarveSettings {
    glm::vec3 Center{0.0f}; ///< In the agent's space, metres.
    float Radius = 0.2f;    ///< Metres.
    float Height = 1.0f;    ///< Metres.
    bool Carving = true;
};

/// How the agent turns and walks.
struct MoveSettings {
    float _rotateSpeed = 5.0f;  ///< Share of the turn made per second.
    float _speed = 5.0f;        ///< Metres per second.
    float _acceleration = 2.0f; ///< Share of the speed change made per second.
    float _stopDistance = 0.5f; ///< Metres from the end at which it has arrived.
    float _minMoveDot = 0.5f;   ///< It walks only while facing its next corner at least this well.
    bool UpdateInFixedUpdate = false;
};

/// Walks along navigation-mesh paths toward a point or after a target.
class NavigationAgentBase : public Platform::Component {
public:
    static constexpr float PATH_OFFSET = 0.01f;
    static constexpr float SAMPLE_POSITION_SAVE_MULTIPLIER = 1.5f;

    Platform::Event<> OnGotPosition; ///< Raised on arrival.
    CarveSettings _carveSettings;
    MoveSettings _moveSettings;

    /// Walks to a target's position; lockToTarget keeps heading for it while it moves.
    bool GoTo(Platform::GameObject* target, bool lockToTarget, bool allwaysFollow);
    /// Walks to a point, keeping any locked target.
    bool GoTo(glm::vec3 position);
    /// Walks after a target and keeps following it (authored events).
    void Follow(Platform::GameObject* target) { GoTo(target, true, true); }

    [[nodiscard]] bool IsMoving() const { return _isMoving; }
    [[nodiscard]] glm::vec3 TargetPosition() const { return _targetPosition; }
    /// Current path corners, the first near the agent.
    [[nodiscard]] const std::vector<glm::vec3>& Points() const { return _points; }
    [[nodiscard]] float CurrentSpeed() const { return _currentSpeed; }
    /// Clearance kept around the agent: its hole, a margin and the mesh's agent radius; metres.
    [[nodiscard]] float Offset() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    glm::vec3 _targetPosition{0.0f};

private:
    /// Finds a path from just ahead of the agent; up to three headings, each a right angle on.
    bool SearchPath();
    /// Whether a sampled start lies on the far side of a wall from the agent.
    [[nodiscard]] bool AcrossAWall(glm::vec3 start) const;
    void Step(float t);
    void Walk(float t);
    void SetUpObstacle();

    std::vector<glm::vec3> _points;
    Platform::Ref<Platform::GameObject> _lockedTarget;
    bool _allwaysFollow = false;
    float _currentSpeed = 0.0f;
    bool _isMoving = false;
    Platform::Ref<Platform::NavMeshObstacle> _navMeshObstacle;
};
