#pragma once

#include "platform/engine/Component.h"

#include <glm/vec3.hpp>

namespace Platform {

/// Carved footprints are upright cylinders, so a capsule is the one shape.
enum class NavMeshObstacleShape { Capsule };

/// Something agents walk around; with Carving it cuts its footprint out of the mesh.
class NavMeshObstacle final : public Component {
public:
    NavMeshObstacleShape Shape = NavMeshObstacleShape::Capsule;
    glm::vec3 Center{0.0f};            ///< In the object's local space, metres.
    float Radius = 0.5f;               ///< Before the object's scale, metres.
    float Height = 2.0f;               ///< Before the object's scale, metres.
    bool Carving = false;              ///< Cuts a hole in the mesh.
    bool CarveOnlyStationary = true;   ///< While moving, the hole stays where it was.
    float CarvingMoveThreshold = 0.1f; ///< Metres moved before the hole follows.

    /// The carved cylinder: its base centre in the world, radius and height in metres.
    struct Footprint {
        glm::vec3 Base{0.0f};
        float Radius = 0.0f;
        float Height = 0.0f;
    };
    [[nodiscard]] Footprint WorldFootprint() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
