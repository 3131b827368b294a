#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/CameraNoise.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace Platform {

/// The lens a view asks of the real camera.
struct CameraLens {
    float FieldOfView = 60.0f;     ///< Vertical, degrees (perspective cameras).
    float OrthographicSize = 5.0f; ///< Half the view height, world units (orthographic cameras).
};

/// Everything a view hands the real camera: where it stands, where it looks, and its lens.
struct CameraPose {
    glm::vec3 Position{0.0f};                   ///< World position.
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f}; ///< World rotation.
    float FieldOfView = 60.0f;                  ///< Degrees.
    float OrthographicSize = 5.0f;              ///< World units.
};

/// One candidate view for a CameraRigController. While enabled (on an active object) it is live;
/// the live view with the highest priority drives the real camera.
class VirtualCamera final : public Component {
public:
    int Priority = 10;      ///< Higher wins; between equals, the one enabled or given its priority last.
    Ref<GameObject> Follow; ///< Null: the view stands at its own object's pose.
    glm::vec3 FollowOffset{0.0f}; ///< World-space offset from the follow target's position.
    CameraLens Lens;              ///< Lens the real camera takes while this view is live.
    CameraNoise Noise;            ///< Shake added on top of the pose.

    /// Sets the priority; it also counts as the latest raise when priorities tie.
    void SetPriority(int priority);
    /// Follows target from now on; null stands the view at its own pose.
    void SetFollow(GameObject* target) { Follow = target; }

    /// The pose this view asks for now: follow position (or own position), own rotation, noise on top.
    [[nodiscard]] CameraPose State() const;

    /// The live view with the highest priority (ties: the latest enabled or raised), or null.
    static VirtualCamera* Highest();
    /// Every live view, in no particular order.
    static const std::vector<VirtualCamera*>& AllLive();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Stamp();

    std::uint64_t _stamp = 0;
};

} // namespace Platform
