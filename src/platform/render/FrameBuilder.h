#pragma once

#include "platform/render/Mesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace Platform {

class Camera;
class Material;
class MaterialPropertyBlock;
class Renderer;

/// One sub-mesh of one renderer with the material it draws with, ready to submit.
struct DrawItem {
    Renderer* Source = nullptr;
    std::shared_ptr<Mesh> MeshData;
    int SubMeshIndex = 0;
    const Material* MaterialUsed = nullptr;
    glm::mat4 Model{1.0f};
    float Distance = 0.0f; ///< From the camera, for transparent ordering.
    int Queue = 0;
};

/// A camera's view of the scene for one frame.
struct CameraView {
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 Position{0.0f};
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
};

/// Gathers what a camera sees: layer mask, frustum culling, per-camera geometry, draw order.
class FrameBuilder {
public:
    /// Opaque items sorted by queue then material then front to back; transparent ones back to front.
    void Build(Camera& camera, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent);
    /// Marks what the camera sees without building geometry or a draw list (nothing will draw it).
    /// Returns how many renderers it marked.
    int MarkVisible(Camera& camera);
    /// Items that cast shadows from the lit shaders, and the box around them.
    void BuildShadowCasters(std::vector<DrawItem>& casters, Bounds& bounds);

    [[nodiscard]] static CameraView ViewOf(const Camera& camera);
    /// True when the box lies at least partly inside the view volume.
    [[nodiscard]] static bool InFrustum(const glm::mat4& viewProjection, const Bounds& box);

private:
    /// The renderer's mesh and world box when the camera's layers and frustum take it in; null otherwise.
    [[nodiscard]] static std::shared_ptr<Mesh> Seen(const Renderer& renderer, const Camera& camera,
                                                    const CameraView& view, glm::mat4& model, Bounds& world);
    void AddItems(Renderer& renderer, const Camera& camera, const CameraView& view,
                  std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent);
};

} // namespace Platform
