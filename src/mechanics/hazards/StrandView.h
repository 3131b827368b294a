#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {
class Cloth;
class Material;
class Rope;
} // namespace Platform

/// Draws the rope or the cloth net on its object as thin strands between neighbouring particles;
/// a torn rope element is no longer drawn.
class StrandView final : public Platform::Component {
public:
    float Thickness = 0.05f;                      ///< Strand radius, metres.
    std::shared_ptr<Platform::Material> Material; ///< Look of the strands.

    void LateUpdate() override;

    /// Strands drawn in the last frame.
    [[nodiscard]] int VisibleStrands() const { return _visible; }

private:
    /// Particle index pairs to join, and whether each is still whole.
    void CollectLinks(std::vector<glm::vec3>& particles, std::vector<std::pair<int, int>>& links,
                      std::vector<bool>& whole) const;
    Platform::GameObject& Strand(size_t index);
    void Place(Platform::GameObject& strand, glm::vec3 from, glm::vec3 to) const;

    std::vector<Platform::Ref<Platform::GameObject>> _strands;
    int _visible = 0;
};
