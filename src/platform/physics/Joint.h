#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/physics/detail/ShapeDesc.h"

#include <glm/glm.hpp>

namespace Platform {

class Rigidbody;

/// Base of the joints: ties the Rigidbody on this object to a connected body or to the world.
/// Built at the next physics step after it is enabled; removed when either body leaves the world.
class Joint : public Component {
public:
    ~Joint() override;

    Ref<Rigidbody> ConnectedBody;             ///< Null ties the body to the world.
    glm::vec3 Anchor{0.0f};                   ///< In this object's local space (scaled with it).
    glm::vec3 ConnectedAnchor{0.0f};          ///< In the connected body's local space, or world space.
    bool AutoConfigureConnectedAnchor = true; ///< Recompute ConnectedAnchor from Anchor whenever built.
    bool EnableCollision = false;             ///< Whether the two joined bodies collide with each other.

    /// True while the joint acts in the world.
    [[nodiscard]] bool IsBuilt() const;
    /// Rebuilds the joint from the current poses at the next step (after changing its settings).
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;

protected:
    [[nodiscard]] const detail::JointRecord* Record() const { return _record; }

private:
    friend class detail::WorldImpl;
    detail::JointRecord* _record = nullptr;
};

} // namespace Platform
