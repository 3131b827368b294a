#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

/// Turns its object at a constant rate about one axis, in place or about a point.
class RotationObject final : public Platform::Component {
public:
    /// Axis bits as authored: None 0, X 1, Y 2, Z 4; any other value turns nothing.
    int rotationAxis = 0;
    float anglePerS = 0.0f; ///< Degrees per second of game time.
    bool rotateAroundPoint = false;
    glm::vec3 point{0.0f};                              ///< World pivot when there is no pointTransform.
    Platform::Ref<Platform::GameObject> pointTransform; ///< Pivot that may move.

    /// The unit axis for an authored value; zero for None and for several bits at once.
    static glm::vec3 AxisOf(int rotationAxis);
    /// Turns by the given degrees as one frame would.
    void Turn(float degrees);

    void Update() override;
};
