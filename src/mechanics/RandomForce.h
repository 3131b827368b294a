#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace Platform {
class Rigidbody;
}

/// Scatters pieces when it starts: one random strength, a random direction per body, weighted per axis.
class RandomForce final : public Platform::Component {
public:
    glm::vec3 axis{1.0f};  ///< Weight of each world axis in the push.
    float minForce = 0.0f; ///< Newtons.
    float maxForce = 0.0f; ///< Newtons.
    std::vector<Platform::Ref<Platform::Rigidbody>> rigidbodies;

    void Start() override;
};
