#pragma once

#include "platform/render/Colour.h"
#include "platform/render/Renderer.h"

#include <deque>

namespace Platform {

/// A ribbon left behind a moving object, facing the camera, fading over its points' lifetime.
class TrailRenderer final : public Renderer {
public:
    float Time = 1.0f;        ///< Seconds a point lives.
    float StartWidth = 0.2f;  ///< At the object.
    float EndWidth = 0.0f;    ///< At the oldest point.
    Gradient ColourOverTrail; ///< From the object (0) to the tail (1); no keys: white.
    float MinVertexDistance = 0.1f;
    bool Emitting = true;

    /// Forgets every point (after a teleport).
    void Clear() { _points.clear(); }
    [[nodiscard]] int PositionCount() const { return static_cast<int>(_points.size()); }
    [[nodiscard]] glm::vec3 GetPosition(int index) const {
        return _points[static_cast<size_t>(index)].Position;
    }

    void Awake() override;
    void LateUpdate() override;
    [[nodiscard]] std::shared_ptr<Mesh> RenderMesh() const override;
    [[nodiscard]] glm::mat4 RenderMatrix() const override { return glm::mat4(1.0f); }
    void PrepareForCamera(const Camera& camera) override;
    [[nodiscard]] std::shared_ptr<Material> DefaultMaterial() const override;

private:
    struct Point {
        glm::vec3 Position;
        double Born;
    };
    std::deque<Point> _points;
    std::shared_ptr<Mesh> _mesh;
};

} // namespace Platform
