#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>
#include <memory>

namespace Platform {
class Material;
class MeshRenderer;
} // namespace Platform

/// The look of a box of water: a wavy top and a front face, each with a refracting material and a
/// plain one. It needs only the box: the meshes are built to fit it when none are authored.
class WaterSurface final : public Platform::Component {
public:
    std::shared_ptr<Platform::Material> _refractionTM;   ///< Top surface, refracting.
    std::shared_ptr<Platform::Material> _refractionFM;   ///< Front face, refracting.
    std::shared_ptr<Platform::Material> _noRefractionTM; ///< Top surface, plain.
    std::shared_ptr<Platform::Material> _noRefractionFM; ///< Front face, plain.
    Platform::Ref<Platform::MeshRenderer> _tmRenderer;   ///< The top mesh; built when not set.
    Platform::Ref<Platform::MeshRenderer> _fmRenderer;   ///< The front mesh; built when not set.
    glm::vec3 Size{4.0f, 2.0f, 2.0f}; ///< The box in the object's space, metres (a trigger's size).
    glm::vec3 Center{0.0f};           ///< Its centre in the object's space.
    float _noizeSpeed = 1.0f;         ///< Speed of the surface wave.
    float _noizePower = 1.0f;         ///< Height of the wave, as a share of the materials' own.

    /// Gives both meshes their refracting or their plain material.
    void SetRefraction(bool active);
    [[nodiscard]] bool Refracting() const { return _refracting; }

    void Awake() override;
    void Start() override { SetRefraction(true); }

private:
    void BuildMeshes();
    void ApplyWave();

    bool _refracting = false;
};
