#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace Platform {

enum class NavMeshPathStatus {
    PathComplete, ///< Reaches the end point.
    PathPartial,  ///< Ends at the mesh point nearest the end that can be reached.
    PathInvalid,  ///< No path: the start or the end is off the mesh.
};

/// The result of a path query: the corners to walk through and whether it reaches the end.
class NavMeshPath {
public:
    [[nodiscard]] const std::vector<glm::vec3>& Corners() const { return _corners; }
    [[nodiscard]] NavMeshPathStatus Status() const { return _status; }
    void ClearCorners() {
        _corners.clear();
        _status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    std::vector<glm::vec3> _corners;
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
};

} // namespace Platform
