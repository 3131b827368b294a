/*
 * Steers an object along navigation mesh paths while an obstacle on it can carve its own hole in
 * that mesh. GoTo sets the target point and SearchPath fills _points, starting just outside the
 * hole. Step then checks for arrival, renews the path to a locked target and has Walk turn and
 * move toward the second corner. Update or FixedUpdate drives Step, as one flag decides. The
 * codecs near the end read the two nested settings records from authored JSON.
 */
#include "mechanics/motion/NavigationAgentBase.h"

#include "frame/ExtensionMethods.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshObstacle.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace {

// The tries go ahead, to the right and behind; the left is not tried.
constexpr int PATH_ATTEMPTS = 3;

/// A quarter turn to the right seen from above.
glm::vec3 TurnRight(glm::vec3 d) {
    // Ahead (0, 0, 1) becomes (1, 0, 0); the height part is kept.
    return {d.z, d.y, -d.x};
}

float Horizontal(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

float NavigationAgentBase::Offset() const {
    // A path start nearer than this could fall into the agent's own hole. With the default radius
    // 0.2 and, say, a mesh agent radius of 0.5, it is 0.2 + 0.01 + 0.5 = 0.71 m.
    return _carveSettings.Radius + PATH_OFFSET + Platform::NavMesh::GetSettingsByID(0).AgentRadius;
}

void NavigationAgentBase::Awake() {
    SetUpObstacle();
}

void NavigationAgentBase::SetUpObstacle() {
    Platform::Transform* child = GetTransform().Find("Obstacle");
    Platform::NavMeshObstacle* obstacle =
        child != nullptr ? child->GetGameObject().GetComponent<Platform::NavMeshObstacle>() : nullptr;
    if (obstacle == nullptr) {
        auto* object = Platform::GameObject::Create("Obstacle", GetGameObject().GetScene());
        object->GetTransform().SetParent(&GetTransform(), false);
        ExtensionMethods::ResetLocal(object->GetTransform());
        obstacle = object->AddComponent<Platform::NavMeshObstacle>();
        // An obstacle made here takes the default carve settings; authored ones apply where the
        // child already has an obstacle. Offset reads the same settings, so the path start keeps
        // in step with the hole.
        _carveSettings = CarveSettings{};
    }
    obstacle->Shape = Platform::NavMeshObstacleShape::Capsule;
    obstacle->Center = _carveSettings.Center;
    obstacle->Height = _carveSettings.Height;
    obstacle->Radius = _carveSettings.Radius;
    obstacle->Carving = _carveSettings.Carving;
    // The hole has to go along with a walking agent, not appear only once it stands still.
    obstacle->CarveOnlyStationary = false;
    _navMeshObstacle = obstacle;
}

bool NavigationAgentBase::GoTo(Platform::GameObject* target, bool lockToTarget, bool allwaysFollow) {
    // A null target leaves the present walk and lock as they are.
    if (target == nullptr) {
        return false;
    }
    if (lockToTarget) {
        // The lock is stored before the search and stays when that fails, so with allwaysFollow a
        // later Step can try again.
        _lockedTarget = target;
        _allwaysFollow = allwaysFollow;
    } else {
        _lockedTarget = nullptr;
        _allwaysFollow = false;
    }
    _targetPosition = target->GetTransform().Position();
    _isMoving = SearchPath();
    return _isMoving;
}

bool NavigationAgentBase::GoTo(glm::vec3 position) {
    _targetPosition = position;
    _isMoving = SearchPath();
    return _isMoving;
}

// Only a found path replaces _points. After a failure the old corners stay, for Walk to use and as
// a fallback end for the next search.
bool NavigationAgentBase::SearchPath() {
    const float offset = Offset();
    const float sampleRadius = offset * SAMPLE_POSITION_SAVE_MULTIPLIER;
    const glm::vec3 position = GetTransform().Position();
    glm::vec3 d = _targetPosition - position;
    // Standing on the target gives no heading; the agent's own forward serves.
    d = glm::length(d) > 1e-5f ? glm::normalize(d) : GetTransform().Forward();

    glm::vec3 end = _targetPosition;
    // A target with no mesh near it is replaced by the end of the last path; without an earlier
    // path the raw point is used.
    if (auto hit = Platform::NavMesh::SamplePosition(_targetPosition, sampleRadius)) {
        end = hit->Position;
    } else if (!_points.empty()) {
        end = _points.back();
    }
    for (int attempt = 0; attempt < PATH_ATTEMPTS; ++attempt) {
        // Sampled one offset ahead, because the mesh under the agent may be cut away by its own
        // hole.
        auto start = Platform::NavMesh::SamplePosition(position + d * offset, sampleRadius);
        if (start && !AcrossAWall(start->Position)) {
            Platform::NavMeshPath path;
            ExtensionMethods::CalculatePath(start->Position, end, path);
            // Only an invalid or empty path is refused; one that stops short of the end is still
            // walked.
            if (path.Status() != Platform::NavMeshPathStatus::PathInvalid && !path.Corners().empty()) {
                _points = path.Corners();
                return true;
            }
        }
        d = TurnRight(d);
    }
    return false;
}

bool NavigationAgentBase::AcrossAWall(glm::vec3 start) const {
    // Walking back from the start, the way should end where the agent leaves the mesh: at its
    // own hole, or where it stands off the mesh. An edge met farther out is a wall between them
    // (beside a thin wall the nearest mesh point ahead lies behind it).
    const glm::vec3 position = GetTransform().Position();
    auto edge = Platform::NavMesh::Raycast(start, position);
    // No edge on the way back means the mesh runs unbroken from the start to the agent.
    if (!edge) {
        return false;
    }
    // With radius 0.2 the margin is 0.2 * 0.5 + 0.01 = 0.11. An agent within 0.2 m of the mesh
    // thus accepts an edge up to 0.31 m away as its own; one farther out is a wall.
    const float margin = _carveSettings.Radius * (SAMPLE_POSITION_SAVE_MULTIPLIER - 1.0f) + PATH_OFFSET;
    float offMesh = _carveSettings.Radius;
    if (auto nearest =
            Platform::NavMesh::SamplePosition(position, Offset() * SAMPLE_POSITION_SAVE_MULTIPLIER)) {
        // An agent standing 0.5 m off the mesh raises the limit to 0.61 m, so the mesh's rim is
        // not taken for a wall.
        offMesh = std::max(offMesh, Horizontal(nearest->Position, position));
    }
    return Horizontal(edge->Position, position) > offMesh + margin;
}

void NavigationAgentBase::Update() {
    if (!_moveSettings.UpdateInFixedUpdate) {
        Step(Platform::Time::DeltaTime());
    }
}

void NavigationAgentBase::FixedUpdate() {
    if (_moveSettings.UpdateInFixedUpdate) {
        Step(Platform::Time::FixedDeltaTime());
    }
}

void NavigationAgentBase::Step(float t) {
    // A straight line between the path's ends, the first of which lies near the agent. Fewer than
    // two corners give 0, which counts as arrival while the stop distance is above 0.
    const float remaining = _points.size() >= 2 ? glm::distance(_points.front(), _points.back()) : 0.0f;
    if (_isMoving) {
        if (remaining < _moveSettings._stopDistance) {
            // Cleared before the event is raised, so a listener may call GoTo and its new walk is
            // kept.
            _isMoving = false;
            _currentSpeed = 0.0f;
            OnGotPosition.Invoke();
            return;
        }
        // The target may have moved, so the path is renewed on each moving step. If that fails,
        // _isMoving turns false and the Walk below is the last until a later GoTo finds a path.
        if (_lockedTarget != nullptr) {
            GoTo(_lockedTarget.Get(), true, _allwaysFollow);
        }
        Walk(t);
        return;
    }
    // After arrival the chase resumes only beyond the stop distance plus Offset, 0.5 + 0.71 = 1.21
    // m in the example above. The path starts about one offset ahead of the agent, so a smaller
    // limit could make it start and stop in turn.
    if (_allwaysFollow && _lockedTarget != nullptr &&
        Horizontal(_lockedTarget->GetTransform().Position(), GetTransform().Position()) >
            _moveSettings._stopDistance + Offset()) {
        GoTo(_lockedTarget.Get(), true, true);
    }
}

void NavigationAgentBase::Walk(float t) {
    // The first corner is the start ahead of the agent, so the walk heads for the second.
    if (_points.size() < 2) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    const glm::vec3 toCorner = _points[1] - transform.Position();
    if (glm::length(toCorner) < 1e-5f) {
        return;
    }
    const glm::vec3 d = glm::normalize(toCorner);
    // At 5 per second and a 0.02 s step, a tenth of the remaining turn; the clamp keeps a long
    // frame from turning past the goal.
    const float turn = ExtensionMethods::Clamp01(_moveSettings._rotateSpeed * t);
    const glm::vec3 flat(d.x, 0.0f, d.z);
    // A corner straight above or below gives no heading, so the rotation is left alone. quatLookAt
    // points -Z along its argument, hence the reversed direction to bring +Z onto the path.
    if (glm::length(flat) > 1e-5f) {
        // Turned as a rotation, not by blending the two axes: an agent facing straight away from
        // its path would otherwise never start to turn.
        const glm::quat wanted = glm::quatLookAt(-glm::normalize(flat), glm::vec3(0, 1, 0));
        transform.SetRotation(glm::slerp(transform.Rotation(), wanted, turn));
    }
    glm::vec3 forward = transform.Forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : flat;
    // Moves along its own facing, not straight at the corner, so it walks a curve while turning;
    // the height part comes from the path.
    const glm::vec3 f(forward.x, d.y, forward.z);
    const float facing = glm::dot(f, d);
    // On level ground the default 0.5 means less than 60 degrees off the corner; beyond that it
    // turns on the spot.
    const bool walking = facing > _moveSettings._minMoveDot;
    const float wanted = _isMoving && walking ? _moveSettings._speed : 0.0f;
    // Closes a share of the gap to the wanted speed: from 0 toward 5 with acceleration 2 and a
    // 0.02 s step, the first step gives 0.2 m/s.
    _currentSpeed =
        glm::mix(_currentSpeed, wanted, ExtensionMethods::Clamp01(_moveSettings._acceleration * t));
    if (walking) {
        transform.SetPosition(transform.Position() + f * _currentSpeed * t);
        // The old path start is stale after the move. The result is ignored: on failure the agent
        // keeps to its old corners.
        SearchPath();
    }
}

namespace Platform {

namespace {

/// A record of named members, each read with its own codec; an unknown member is an error.
void ReadMembers(const nlohmann::json& value, LoadContext& context,
                 const std::function<bool(const std::string&, const nlohmann::json&)>& member) {
    if (!value.is_object()) {
        FailType(value, "an object", context);
    }
    for (const auto& [key, item] : value.items()) {
        // A misspelt name is reported here instead of quietly leaving a default in place.
        if (!member(key, item)) {
            context.Fail("unknown member \"" + key + "\"");
        }
    }
}

} // namespace

// Members absent from the JSON are not visited, so they keep the values out already holds.
template <>
struct FieldCodec<CarveSettings> {
    static void Read(const nlohmann::json& value, CarveSettings& out, LoadContext& context) {
        ReadMembers(value, context, [&](const std::string& key, const nlohmann::json& item) {
            if (key == "Center") {
                FieldCodec<glm::vec3>::Read(item, out.Center, context);
            } else if (key == "Radius") {
                FieldCodec<float>::Read(item, out.Radius, context);
            } else if (key == "Height") {
                FieldCodec<float>::Read(item, out.Height, context);
            } else if (key == "Carving") {
                FieldCodec<bool>::Read(item, out.Carving, context);
            } else {
                return false;
            }
            return true;
        });
    }
};

template <>
struct FieldCodec<MoveSettings> {
    static void Read(const nlohmann::json& value, MoveSettings& out, LoadContext& context) {
        ReadMembers(value, context, [&](const std::string& key, const nlohmann::json& item) {
            // The float members share one table of names and pointers into out; a new float
            // setting needs a row here, or its name is refused as unknown.
            for (auto [name, field] : {std::pair{"_rotateSpeed", &out._rotateSpeed},
                                       {"_speed", &out._speed},
                                       {"_acceleration", &out._acceleration},
                                       {"_stopDistance", &out._stopDistance},
                                       {"_minMoveDot", &out._minMoveDot}}) {
                if (key == name) {
                    FieldCodec<float>::Read(item, *field, context);
                    return true;
                }
            }
            if (key == "UpdateInFixedUpdate") {
                FieldCodec<bool>::Read(item, out.UpdateInFixedUpdate, context);
                return true;
            }
            return false;
        });
    }
};

} // namespace Platform

REFLECT_COMPONENT(NavigationAgentBase) {
    type.Field("_carveSettings", &NavigationAgentBase::_carveSettings)
        .Field("_moveSettings", &NavigationAgentBase::_moveSettings)
        .Field("OnGotPosition", &NavigationAgentBase::OnGotPosition)
        .Operation("Follow", &NavigationAgentBase::Follow);
}
