#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Ray.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class RenderTexture;

/// What a camera draws before its objects.
enum class CameraClear { Skybox, SolidColour, DepthOnly, Nothing };

/// Sees the scene from its object: looks along the object's forward (+Z) with its up (+Y).
/// Screen pixels have their origin at the bottom left of the camera's target.
class Camera final : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    bool Orthographic = false;
    float FieldOfView = 60.0f;     ///< Vertical, degrees.
    float OrthographicSize = 5.0f; ///< Half the view height, world units.
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    CameraClear ClearFlags = CameraClear::SolidColour;
    glm::vec4 BackgroundColour{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 SkyTopColour{0.45f, 0.65f, 0.95f, 1.0f};    ///< Skybox gradient above.
    glm::vec4 SkyHorizonColour{0.95f, 0.9f, 0.85f, 1.0f}; ///< Skybox gradient at and below the horizon.
    float Depth = 0.0f;                                   ///< Cameras draw in increasing depth.
    std::uint32_t CullingMask = ~0u;                      ///< Layers drawn.
    std::vector<std::string> CullingLayers; ///< Data may name the layers instead; replaces the mask at Awake.
    glm::vec4 Rect{0.0f, 0.0f, 1.0f, 1.0f}; ///< Viewport in fractions of the target: x, y, width, height.
    std::shared_ptr<RenderTexture> TargetTexture; ///< Null: the screen.
    bool RenderDepthTexture = false;              ///< Keep the depth of each frame in DepthTexture().

    /// The enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    /// Enabled cameras on active objects, in no particular order.
    static const std::vector<Camera*>& AllCameras();

    /// Pixel size of the target (screen or texture).
    [[nodiscard]] glm::ivec2 TargetSize() const;
    /// The viewport in target pixels: x, y, width, height.
    [[nodiscard]] glm::ivec4 PixelRect() const;
    [[nodiscard]] int PixelWidth() const { return PixelRect().z; }
    [[nodiscard]] int PixelHeight() const { return PixelRect().w; }
    [[nodiscard]] float Aspect() const;

    [[nodiscard]] glm::mat4 ViewMatrix() const;
    [[nodiscard]] glm::mat4 ProjectionMatrix() const;
    [[nodiscard]] glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    /// x, y in pixels; z the distance in front of the camera along its forward.
    [[nodiscard]] glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    /// The point at screen x, y (pixels) that lies z in front of the camera.
    [[nodiscard]] glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    /// Viewport points run 0..1 over the camera's rect.
    [[nodiscard]] glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    /// The ray from the near plane through a screen pixel.
    [[nodiscard]] Ray ScreenPointToRay(glm::vec2 screen) const;
    [[nodiscard]] Ray ViewportPointToRay(glm::vec2 viewport) const;

    /// Draws this camera now (also when disabled), into its target.
    void Render();
    /// The depth of the last frame when RenderDepthTexture is set (GPU only; null headless): its colour holds
    /// each pixel's depth (0 near plane, 1 far plane or nothing drawn), read with DepthFromColour.
    [[nodiscard]] std::shared_ptr<RenderTexture> DepthTexture() const { return _depthTexture; }
    void SetDepthTexture(std::shared_ptr<RenderTexture> texture) { _depthTexture = std::move(texture); }
    /// The depth a pixel of DepthTexture holds.
    [[nodiscard]] static float DepthFromColour(glm::vec4 colour) {
        return colour.r + colour.g / 255.0f + colour.b / 65025.0f;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 ViewportToWorldOnLine(glm::vec2 viewport, float depth, glm::vec3* p0, glm::vec3* p1) const;
    std::shared_ptr<RenderTexture> _depthTexture;
};

} // namespace Platform
