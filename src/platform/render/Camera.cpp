/*
 * Keeps the list of enabled cameras and converts points between world, viewport and pixel space.
 * The matrices are computed on each call from the transform and the public fields, so a changed
 * field takes effect at once. PixelRect feeds both the aspect ratio in the projection and the
 * pixel conversions, which keeps the two in agreement. The conversions back to world space and the
 * rays share one helper that unprojects a viewport point onto the near and far planes.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Layers.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

namespace {
// Being a function-local static, the list exists from its first use, whatever order static objects
// are initialised in. It does not own the cameras: OnEnable adds them and OnDisable must take them
// out before they die.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> all;
    return all;
}
} // namespace

// If several enabled cameras carry the tag, the one enabled earliest wins, since erasing keeps the
// order of the rest.
Camera* Camera::Main() {
    for (Camera* camera : EnabledCameras()) {
        if (camera->GetGameObject().CompareTag(MAIN_CAMERA_TAG)) {
            return camera;
        }
    }
    return nullptr;
}

// This is the live list, not a copy, so enabling or disabling a camera while looping over it
// invalidates the loop's iterators.
const std::vector<Camera*>& Camera::AllCameras() {
    return EnabledCameras();
}

void Camera::Awake() {
    if (!CullingLayers.empty()) {
        CullingMask = 0;
        for (const std::string& name : CullingLayers) {
            // Names that give a negative index are skipped; if none resolves, the mask stays 0.
            // Layers 0 and 3 give 1 + 8 = 9.
            if (int layer = Layers::NameToLayer(name); layer >= 0) {
                CullingMask |= 1u << layer;
            }
        }
    }
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

glm::ivec2 Camera::TargetSize() const {
    if (TargetTexture) {
        return {TargetTexture->Width(), TargetTexture->Height()};
    }
    return {Screen::Width(), Screen::Height()};
}

glm::ivec4 Camera::PixelRect() const {
    const glm::vec2 size = glm::vec2(TargetSize());
    const glm::vec4 r = glm::clamp(Rect, glm::vec4(0.0f), glm::vec4(1.0f));
    const int x = static_cast<int>(r.x * size.x + 0.5f), y = static_cast<int>(r.y * size.y + 0.5f);
    // The width is cut to what remains right of x, and is at least one pixel so that Aspect never
    // divides by zero. On a target 800 wide, x 0.75 and width 0.5 give x = 600 and w = min(0.5,
    // 0.25) * 800 = 200.
    const int w = std::max(1, static_cast<int>(std::min(r.z, 1.0f - r.x) * size.x + 0.5f));
    const int h = std::max(1, static_cast<int>(std::min(r.w, 1.0f - r.y) * size.y + 0.5f));
    return {x, y, w, h};
}

float Camera::Aspect() const {
    const glm::ivec4 rect = PixelRect();
    return static_cast<float>(rect.z) / static_cast<float>(rect.w);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Left-handed view: the camera looks along +Z with +X to the right of the screen.
    return glm::lookAtLH(t.Position(), t.Position() + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (Orthographic) {
        // Half extents: a size of 5 at aspect 2 shows 10 units of height and 20 of width.
        const float h = OrthographicSize, w = h * Aspect();
        return glm::orthoLH_NO(-w, w, -h, h, NearClipPlane, FarClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), Aspect(), NearClipPlane, FarClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
    // A point behind a perspective camera has a negative w, which mirrors x and y; the negative z
    // returned below lets callers detect it.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const Transform& t = GetTransform();
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, glm::dot(world - t.Position(), t.Forward())};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::ivec4 rect = PixelRect();
    return {static_cast<float>(rect.x) + v.x * static_cast<float>(rect.z),
            static_cast<float>(rect.y) + v.y * static_cast<float>(rect.w), v.z};
}

// Unprojects the viewport point at both clip planes and returns the point on that line at the
// given depth. The plane points are also written to p0 and p1 where these are not null.
glm::vec3 Camera::ViewportToWorldOnLine(glm::vec2 viewport, float depth, glm::vec3* p0, glm::vec3* p1) const {
    const glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    // The projections map depth to -1..1, so z = -1 is the near plane and z = 1 the far one.
    // Changing the projection's depth range means changing these two lines.
    const glm::vec4 a = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 b = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 nearPoint = glm::vec3(a) / a.w, farPoint = glm::vec3(b) / b.w;
    if (p0 != nullptr) {
        *p0 = nearPoint;
    }
    if (p1 != nullptr) {
        *p1 = farPoint;
    }
    // Depth along forward grows linearly along the line from the near to the far plane.
    const Transform& t = GetTransform();
    const float d0 = glm::dot(nearPoint - t.Position(), t.Forward());
    const float d1 = glm::dot(farPoint - t.Position(), t.Forward());
    // The fraction is not clamped, so depths outside the clip planes extrapolate along the line.
    // With planes at 1 and 101, depth 26 gives s = 25 / 100 = 0.25. Equal depths fall back to the
    // near point instead of dividing by zero.
    const float s = d1 == d0 ? 0.0f : (depth - d0) / (d1 - d0);
    return nearPoint + (farPoint - nearPoint) * s;
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    return ViewportToWorldOnLine(glm::vec2(viewport), viewport.z, nullptr, nullptr);
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const glm::ivec4 rect = PixelRect();
    // Pixels count from the target's corner, so the rect's origin comes off first. With x = 400
    // and a width of 400, pixel 600 becomes 0.5.
    const glm::vec2 viewport((screen.x - static_cast<float>(rect.x)) / static_cast<float>(rect.z),
                             (screen.y - static_cast<float>(rect.y)) / static_cast<float>(rect.w));
    return ViewportToWorldPoint({viewport, screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    glm::vec3 nearPoint, farPoint;
    // Only the two plane points matter here; the depth of 0 is a filler and the returned point is
    // dropped.
    ViewportToWorldOnLine(viewport, 0.0f, &nearPoint, &farPoint);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::ivec4 rect = PixelRect();
    return ViewportPointToRay({(screen.x - static_cast<float>(rect.x)) / static_cast<float>(rect.z),
                               (screen.y - static_cast<float>(rect.y)) / static_cast<float>(rect.w)});
}

void Camera::Render() {
    // Without a current render system the call does nothing.
    if (RenderSystem* system = RenderSystem::Current()) {
        system->RenderCamera(*this);
    }
}

REFLECT_COMPONENT(Camera) {
    RegisterEnumNames<CameraClear>({{"Skybox", CameraClear::Skybox},
                                    {"SolidColour", CameraClear::SolidColour},
                                    {"DepthOnly", CameraClear::DepthOnly},
                                    {"Nothing", CameraClear::Nothing}});
    type.Field("Orthographic", &Camera::Orthographic)
        .Field("FieldOfView", &Camera::FieldOfView)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("NearClipPlane", &Camera::NearClipPlane)
        .Field("FarClipPlane", &Camera::FarClipPlane)
        .Field("ClearFlags", &Camera::ClearFlags)
        .Field("BackgroundColour", &Camera::BackgroundColour)
        .Field("SkyTopColour", &Camera::SkyTopColour)
        .Field("SkyHorizonColour", &Camera::SkyHorizonColour)
        .Field("Depth", &Camera::Depth)
        .Field("CullingMask", &Camera::CullingMask)
        .Field("CullingLayers", &Camera::CullingLayers)
        .Field("Rect", &Camera::Rect)
        .Field("RenderDepthTexture", &Camera::RenderDepthTexture)
        .Operation("Render", &Camera::Render);
}

} // namespace Platform
